#pragma once

#include "tools/render_sounds/signal_shaping.hpp"
#include "tools/render_sounds/wav_file.hpp"

namespace podium::render_sounds {

// Shared loudness of the game's sounds: every instrument sample has an RMS of -20 dBFS over its
// first half second (the part a player hears before the next press), every conductor voice the
// same RMS over its whole length. That leaves room in the mixer for a three-note chord with a
// voice on top. No clip peaks above -1 dBFS; a clip whose peak would pass that is made quieter.
inline constexpr float kSoundRms = 0.1f;
inline constexpr float kPeakCeiling = 0.891f;
inline constexpr std::size_t kLoudnessWindow = kSampleRate / 2;

inline LoudnessTarget sample_loudness() {
  return {LoudnessTarget::Measure::kRms, kLoudnessWindow, kSoundRms, kPeakCeiling};
}

inline LoudnessTarget voice_loudness() {
  return {LoudnessTarget::Measure::kRms, 0, kSoundRms, kPeakCeiling};
}

}  // namespace podium::render_sounds
