#include "tools/render_sounds/pitch_map.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace podium::render_sounds {
namespace {

// The game's octave digit of a note number, written out from its table of ranges, to check
// that every sample sounds inside the range its digit stands for.
int game_octave_digit(int note) {
  if (note >= 12 && note <= 23) return 0;
  if (note >= 24 && note <= 59) return 1;
  if (note >= 60 && note <= 119) return (note - 60) / 12 + 2;
  return note;
}

TEST(SampleMidiNote, EverySampleSoundsInsideTheRangeOfItsDigit) {
  for (int digit = kLowestOctaveDigit; digit <= kHighestOctaveDigit; ++digit) {
    for (int pc = 0; pc < 12; ++pc) {
      const int note = sample_midi_note(digit, pc);
      EXPECT_EQ(game_octave_digit(note), digit) << "digit " << digit << " pc " << pc;
      EXPECT_EQ(note % 12, pc) << "digit " << digit << " pc " << pc;
    }
  }
}

TEST(SampleMidiNote, ChosenOctaveOfEachDigit) {
  struct Case {
    int digit, pitch_class, note;
  };
  const Case cases[] = {
      {0, 0, 12},  {0, 11, 23},  // the lowest octave as it stands
      {1, 0, 48},  {1, 11, 59},  // the top of 24-59, where melodies spend most time
      {2, 0, 60},  {2, 9, 69},   // middle C and A 440
      {3, 1, 73},                // C sharp 5, the sample "c#3"
      {6, 0, 108}, {6, 11, 119},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sample_midi_note(c.digit, c.pitch_class), c.note)
        << "digit " << c.digit << " pc " << c.pitch_class;
  }
}

TEST(SampleMidiNote, RejectsDigitsAndPitchClassesWithoutSamples) {
  EXPECT_THROW(sample_midi_note(-1, 0), std::out_of_range);
  EXPECT_THROW(sample_midi_note(7, 0), std::out_of_range);
  EXPECT_THROW(sample_midi_note(2, -1), std::out_of_range);
  EXPECT_THROW(sample_midi_note(2, 12), std::out_of_range);
}

TEST(SampleName, IsNoteNameThenDigit) {
  EXPECT_EQ(sample_name(3, 1), "c#3");
  EXPECT_EQ(sample_name(0, 11), "b0");
  EXPECT_EQ(sample_name(6, 10), "a#6");
}

TEST(MidiNoteFrequency, FollowsEqualTemperamentFromA440) {
  EXPECT_DOUBLE_EQ(midi_note_frequency(69), 440.0);
  EXPECT_DOUBLE_EQ(midi_note_frequency(81), 880.0);
  EXPECT_NEAR(midi_note_frequency(12), 16.3516, 1e-4);
}

}  // namespace
}  // namespace podium::render_sounds
