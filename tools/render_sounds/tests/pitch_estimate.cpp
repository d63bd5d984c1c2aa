#include "tools/render_sounds/tests/pitch_estimate.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace podium::render_sounds::testing {
namespace {

// Goertzel's recursion: the DFT magnitude at one frequency with one multiply per sample.
double magnitude_at(std::span<const float> windowed, int sample_rate, double hz) {
  const double coeff = 2.0 * std::cos(2.0 * std::numbers::pi * hz / sample_rate);
  double s1 = 0.0, s2 = 0.0;
  for (float x : windowed) {
    const double s0 = x + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coeff * s1 * s2));
}

}  // namespace

double dominant_frequency(std::span<const float> signal, int sample_rate, double min_hz,
                          double max_hz) {
  if (signal.size() < 2 || min_hz <= 0.0 || max_hz <= min_hz) return 0.0;
  std::vector<float> windowed(signal.begin(), signal.end());
  const double last = static_cast<double>(windowed.size() - 1);
  for (std::size_t i = 0; i < windowed.size(); ++i) {
    windowed[i] *= static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / last));
  }
  const double step = sample_rate / static_cast<double>(windowed.size()) / 4.0;
  std::vector<double> freq, mag;
  for (double hz = min_hz; hz <= max_hz; hz += step) {
    freq.push_back(hz);
    mag.push_back(magnitude_at(windowed, sample_rate, hz));
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i < mag.size(); ++i) {
    if (mag[i] > mag[best]) best = i;
  }
  if (best == 0 || best + 1 == mag.size()) return freq[best];
  const double a = mag[best - 1], b = mag[best], c = mag[best + 1];
  const double denom = a - 2.0 * b + c;
  const double offset = denom == 0.0 ? 0.0 : 0.5 * (a - c) / denom;
  return freq[best] + offset * step;
}

}  // namespace podium::render_sounds::testing
