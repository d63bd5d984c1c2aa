#pragma once

#include <vector>

namespace podium::render_sounds {

// General MIDI channel 10 (index 9) plays the percussion kit.
inline constexpr int kPercussionChannel = 9;

// The instrument a MIDI channel plays during a phrase.
struct ChannelSetup {
  int channel = 0;
  int program = 0;     // General MIDI program, 0 to 127
  int bend_range = 2;  // semitones the pitch wheel reaches either way
  int volume = 100;    // controller 7
};

struct Note {
  double start = 0.0;   // seconds
  double length = 0.0;  // seconds from note on to note off
  int channel = 0;
  int key = 60;
  int velocity = 100;
};

// Pitch wheel position at an instant, in semitones from the written pitch.
struct Bend {
  double time = 0.0;
  int channel = 0;
  double semitones = 0.0;
};

// A short piece of music for the synthesiser: the raw material of one sound file.
struct Phrase {
  std::vector<ChannelSetup> channels;
  std::vector<Note> notes;
  std::vector<Bend> bends;
  double render_length = 1.0;  // seconds of audio to render, tails included
  bool reverb = false;
};

}  // namespace podium::render_sounds
