#pragma once

#include <array>
#include <string>
#include <string_view>

namespace podium::render_sounds {

// Lower-case note names of the twelve pitch classes, C = 0.
inline constexpr std::array<std::string_view, 12> kNoteNames = {"c",  "c#", "d",  "d#", "e",  "f",
                                                                "f#", "g",  "g#", "a",  "a#", "b"};

// Octave digits that appear in sample names.
inline constexpr int kLowestOctaveDigit = 0;
inline constexpr int kHighestOctaveDigit = 6;

// The MIDI note a sample named by `octave_digit` and `pitch_class` sounds at.
//
// The game derives the digit from the note it plays: 12-23 give 0, 24-59 give 1, 60-71 give 2,
// and every further twelve notes one more, up to 108-119 giving 6. Digits 0 and 2 to 6 cover
// exactly one octave, so their samples sound at the true pitch. Digit 1 covers three octaves
// (24-59); its samples sound in the octave 48-59, the one melodies hold most and the one that
// stays in the keys when a performance preloads digits 0 and 1.
int sample_midi_note(int octave_digit, int pitch_class);

// Sample name without folder or extension, for example "c#3".
std::string sample_name(int octave_digit, int pitch_class);

// Frequency in Hz of a MIDI note in equal temperament with A4 (note 69) at 440 Hz.
double midi_note_frequency(int midi_note);

}  // namespace podium::render_sounds
