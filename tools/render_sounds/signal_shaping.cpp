#include "tools/render_sounds/signal_shaping.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace podium::render_sounds {

float peak(std::span<const float> signal) {
  float p = 0.0f;
  for (float s : signal) p = std::max(p, std::abs(s));
  return p;
}

float rms(std::span<const float> signal, std::size_t count) {
  const std::size_t n = std::min(count, signal.size());
  if (n == 0) return 0.0f;
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) sum += static_cast<double>(signal[i]) * signal[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
}

std::vector<float> trim_leading_silence(std::span<const float> signal, float relative_threshold) {
  const float p = peak(signal);
  if (p == 0.0f) return {};
  const float threshold = relative_threshold * p;
  const auto first = std::find_if(signal.begin(), signal.end(),
                                  [threshold](float s) { return std::abs(s) >= threshold; });
  return {first, signal.end()};
}

void cut_with_fade_out(std::vector<float>& signal, std::size_t length, std::size_t fade) {
  if (signal.size() > length) signal.resize(length);
  const std::size_t n = std::min(fade, signal.size());
  const std::size_t start = signal.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    // Gain runs from just below 1 to 0 at the last sample.
    const double x = static_cast<double>(i + 1) / static_cast<double>(n);
    signal[start + i] *= static_cast<float>(0.5 * (1.0 + std::cos(std::numbers::pi * x)));
  }
}

void fade_in(std::vector<float>& signal, std::size_t fade) {
  const std::size_t n = std::min(fade, signal.size());
  for (std::size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i + 1) / static_cast<double>(n + 1);
    signal[i] *= static_cast<float>(0.5 * (1.0 - std::cos(std::numbers::pi * x)));
  }
}

NormaliseResult normalise(std::vector<float>& signal, const LoudnessTarget& target) {
  const float p = peak(signal);
  if (p == 0.0f) return {};
  const float measured = target.measure == LoudnessTarget::Measure::kPeak
                             ? p
                             : rms(signal, target.window == 0 ? signal.size() : target.window);
  NormaliseResult result;
  result.gain = target.level / measured;
  if (p * result.gain > target.peak_ceiling) {
    result.gain = target.peak_ceiling / p;
    result.peak_limited = true;
  }
  for (float& s : signal) s *= result.gain;
  return result;
}

std::vector<std::int16_t> to_pcm16(std::span<const float> signal) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(signal.size());
  constexpr float kFullScale = std::numeric_limits<std::int16_t>::max();
  for (float s : signal) {
    const float scaled = std::clamp(s * kFullScale, -kFullScale, kFullScale);
    pcm.push_back(static_cast<std::int16_t>(std::lround(scaled)));
  }
  return pcm;
}

double to_dbfs(double amplitude) {
  if (amplitude <= 0.0) return -std::numeric_limits<double>::infinity();
  return 20.0 * std::log10(amplitude);
}

}  // namespace podium::render_sounds
