#pragma once

#include <string_view>
#include <vector>

#include "tools/render_sounds/sound_job.hpp"

namespace podium::render_sounds {

struct Instrument {
  std::string_view folder;
  int program;  // General MIDI
};

inline constexpr Instrument kInstruments[] = {
    {"piano", 0},        // Acoustic Grand Piano
    {"harpsichord", 6},  // Harpsichord
    {"organ", 19},       // Church Organ
};

// One key of one instrument: held 1.2 s, released, cut at 2 s.
SoundJob instrument_sample_job(const Instrument& instrument, int octave_digit, int pitch_class);

// Every sample the game can ask for: each instrument, each note name, each octave digit.
std::vector<SoundJob> instrument_sample_jobs();

}  // namespace podium::render_sounds
