#pragma once

#include <filesystem>
#include <vector>

#include "tools/render_sounds/fluid_renderer.hpp"
#include "tools/render_sounds/phrase.hpp"

namespace podium::render_sounds {

// Renders phrases at `sample_rate`, reaching notes above the SoundFont's range of a preset.
//
// A General MIDI preset covers only its instrument's real compass (the piano ends at note 108,
// the church organ at 98), and FluidSynth renders silence above it. When a phrase comes out
// silent, it is rendered again one octave lower at half the sample rate with all its times
// doubled: played back at the full rate, that audio sounds at the written pitch and tempo.
// Not thread-safe: give every thread its own renderer.
class RangeExtendingRenderer {
 public:
  static constexpr int kMaxOctaveShift = 2;

  RangeExtendingRenderer(std::filesystem::path soundfont, int sample_rate, SynthesiserLock& lock);

  // The phrase as audio at `sample_rate`; throws std::runtime_error if every shift is silent.
  std::vector<float> render(const Phrase& phrase);

  // Octaves the last render had to be shifted by.
  int last_octave_shift() const { return last_shift_; }

 private:
  std::filesystem::path soundfont_;
  int sample_rate_;
  SynthesiserLock& lock_;
  // Never renders: while it lives, FluidSynth keeps the SoundFont's sample data in its
  // process-wide cache, so the synthesiser made for each phrase loads in milliseconds.
  FluidRenderer cache_keeper_;
  int last_shift_ = 0;
};

// The phrase an octave shift renders: keys `octaves` octaves lower, times 2^octaves longer.
Phrase shifted_down(const Phrase& phrase, int octaves);

}  // namespace podium::render_sounds
