#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace podium::render_sounds {

// Largest absolute sample value; 0 for an empty signal.
float peak(std::span<const float> signal);

// Root mean square of the first `count` samples (of all of them if fewer); 0 for an empty signal.
float rms(std::span<const float> signal, std::size_t count);

// Drops everything before the first sample whose magnitude reaches `relative_threshold` times
// the signal's peak, so the attack begins at sample 0. A silent signal comes back empty.
std::vector<float> trim_leading_silence(std::span<const float> signal, float relative_threshold);

// Keeps at most `length` samples and fades the last `fade` of them out along a half cosine, so
// a cut in the middle of a ringing note does not click.
void cut_with_fade_out(std::vector<float>& signal, std::size_t length, std::size_t fade);

// Ramps the first `fade` samples in along a half cosine, starting just above 0, so an attack
// that jumps straight to a high level does not click while it still begins at sample 0.
void fade_in(std::vector<float>& signal, std::size_t fade);

// How loud a clip should be.
struct LoudnessTarget {
  enum class Measure { kRms, kPeak };
  Measure measure = Measure::kRms;
  std::size_t window = 0;      // samples from the start the RMS is taken over; 0: the whole clip
  float level = 0.1f;          // wanted RMS or peak, full scale = 1
  float peak_ceiling = 0.89f;  // the gain is lowered if the peak would pass this
};

struct NormaliseResult {
  float gain = 1.0f;
  bool peak_limited = false;  // the ceiling, not the target, set the gain
};

// Scales the signal to the target; a silent signal is left alone (gain 1).
NormaliseResult normalise(std::vector<float>& signal, const LoudnessTarget& target);

// Rounds to 16-bit PCM, full scale 1.0 = 32767, clamping anything beyond full scale.
std::vector<std::int16_t> to_pcm16(std::span<const float> signal);

// Decibels relative to full scale; -inf for 0.
double to_dbfs(double amplitude);

}  // namespace podium::render_sounds
