// MIDI notes on the real game screen: every key answers to its pitch class, and a note takes
// the tap's input path, so the tutorial and judging treat it exactly as a tap.
#include <cstdint>
#include <vector>

#include "core/preference_keys.h"
#include "platform/midi_keyboard.h"
#include "tests/menus/screen_fixture.h"

namespace podium {
namespace {

class MidiKeysTest : public ScreenTest {
 protected:
  // Plays a note (on, a frame, off, a frame), arriving at `ms`.
  void play_note(int note, std::uint64_t ms) {
    const auto n = static_cast<std::uint8_t>(note);
    const std::vector<std::uint8_t> on{0x90, n, 100}, off{0x90, n, 0};
    midi.receive(1, on, ms * 1'000'000, runtime);
    backend.run_frame();
    midi.receive(1, off, (ms + 50) * 1'000'000, runtime);
    backend.run_frame();
  }
  float lives() { return game->CountLifeObject->component<Sprite>().fill_amount(); }
  int lit_key() {
    for (int k = 0; k < 12; ++k)
      if (game->Keys[static_cast<std::size_t>(k)]->component<Core_button>().isSelected) return k;
    return -1;
  }

  MidiKeyboard midi;
};

TEST_F(MidiKeysTest, EveryKeyAnswersToItsPitchClass) {
  start();
  start_performance(0);
  for (int k = 0; k < 12; ++k)
    EXPECT_EQ(find_pitch_class_target(runtime, k), game->Keys[static_cast<std::size_t>(k)].get())
        << k;
  tap(scene_names::kPauseButton);  // the pause panel covers the keys but leaves them active
  EXPECT_EQ(find_pitch_class_target(runtime, 4), game->Keys[4].get());
}

TEST_F(MidiKeysTest, TheLitKeyPlayedInAnyOctaveClosesTheTutorialAndIsAHit) {
  start();  // a first run: the tutorial is armed
  start_performance(0);
  for (int f = 0; f < 2000 && !game->Tutorial->active_self(); ++f) backend.run_frame();
  ASSERT_TRUE(game->Tutorial->active_self());
  ASSERT_EQ(lit_key(), 4) << "Fur Elise starts on E";
  play_note(4 + 12 * 7, 1000);
  EXPECT_FALSE(game->Tutorial->active_self());
  EXPECT_EQ(prefs().get_int(prefs::kTutorial), 1);
  EXPECT_EQ(time_scale(), 1);
  EXPECT_EQ(game->i, 1);
  EXPECT_EQ(lives(), 1.0f);
}

TEST_F(MidiKeysTest, NotesAreJudgedLikeTaps) {
  start([](Preferences& p) { p.set_int(prefs::kTutorial, 1); });
  start_performance(0);
  for (int f = 0; f < 2000 && lit_key() < 0; ++f) backend.run_frame();
  ASSERT_EQ(lit_key(), 4);
  // The lit E, two octaves down: a hit.
  play_note(40, 1000);
  EXPECT_EQ(game->i, 1);
  EXPECT_EQ(lives(), 1.0f);
  // A key that is not lit: a wrong press angers the conductor.
  const int unlit = lit_key() == 5 ? 6 : 5;
  play_note(60 + unlit, 2000);
  EXPECT_EQ(game->i, 1);
  EXPECT_LT(lives(), 1.0f);
}

}  // namespace
}  // namespace podium
