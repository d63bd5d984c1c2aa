#include "tools/render_sounds/pitch_map.hpp"

#include <cmath>
#include <stdexcept>

namespace podium::render_sounds {

int sample_midi_note(int octave_digit, int pitch_class) {
  if (octave_digit < kLowestOctaveDigit || octave_digit > kHighestOctaveDigit) {
    throw std::out_of_range("octave digit " + std::to_string(octave_digit) + " has no samples");
  }
  if (pitch_class < 0 || pitch_class >= static_cast<int>(kNoteNames.size())) {
    throw std::out_of_range("pitch class " + std::to_string(pitch_class) + " is not 0 to 11");
  }
  if (octave_digit == 0) return 12 + pitch_class;
  if (octave_digit == 1) return 48 + pitch_class;
  return 12 * (octave_digit + 3) + pitch_class;
}

std::string sample_name(int octave_digit, int pitch_class) {
  sample_midi_note(octave_digit, pitch_class);  // validates both arguments
  return std::string(kNoteNames[static_cast<std::size_t>(pitch_class)]) +
         std::to_string(octave_digit);
}

double midi_note_frequency(int midi_note) {
  return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0);
}

}  // namespace podium::render_sounds
