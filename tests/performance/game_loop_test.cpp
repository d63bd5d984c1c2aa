// The fixed-step routine: lighting order, the note window, time scale 0 and the progress bar.
#include "performance_fixture.h"

namespace podium {
namespace {

using Loop = PerformanceTest;
using Keys = std::vector<std::size_t>;

std::vector<staff> spaced_notes(int count, std::int32_t note = 60, float gap = 1.0f) {
  std::vector<staff> list;
  for (int k = 0; k < count; ++k) list.push_back(make_note(gap * static_cast<float>(k), note));
  return list;
}

TEST_F(Loop, FirstStepLightsTheFirstGroupAndTheSecondSpawnsItsMark) {
  start({make_note(0, 60), make_note(0.5f, 62)});
  step();
  EXPECT_EQ(lit_keys(), Keys({0}));
  EXPECT_EQ(state(0), Button::State::Hover);
  EXPECT_EQ(game->NoteListMove->child_count(), 0u);
  EXPECT_EQ(game->CountOfSelected, 1);
  step();
  EXPECT_EQ(game->NoteListMove->child_count(), 1u);
  EXPECT_EQ(game->p, 1);
}

TEST_F(Loop, TenMarksOnTheStripStillSpawnElevenDoNot) {
  start(spaced_notes(20));
  step(11);  // the first step spawns nothing, the next ten one mark each
  ASSERT_EQ(game->NoteListMove->child_count(), 10u);
  step();
  EXPECT_EQ(game->NoteListMove->child_count(), 11u);
  EXPECT_FALSE(game->limitnotesbool);
  step(3);
  EXPECT_EQ(game->NoteListMove->child_count(), 11u);
  EXPECT_TRUE(game->limitnotesbool);
  EXPECT_EQ(game->p, 11);
}

TEST_F(Loop, AGroupIsLitOnceAsManyMarksAsItsIndexHaveEnteredThePlayLine) {
  start(spaced_notes(4, 60, 5.0f));
  step(3);
  press(0);
  ASSERT_EQ(game->i, 1);
  step();
  EXPECT_TRUE(lit_keys().empty()) << "chet 0 is below i 1";
  CreateNoteAreaScript::chet = 1;
  step();
  EXPECT_EQ(lit_keys(), Keys({0}));
}

TEST_F(Loop, TheLastNoteIsLitAgainOnEveryStepUntilJudged) {
  start({make_note(0, 64)});
  for (int k = 0; k < 3; ++k) {
    step();
    EXPECT_TRUE(lit(4));
    EXPECT_EQ(state(4), Button::State::Hover);
    EXPECT_EQ(game->CountOfSelected, 0);
    keys[4]->component<Core_button>().isSelected = false;
    keys[4]->component<Button>().set_state(Button::State::Normal);
  }
}

TEST_F(Loop, ChordsLightUpToThreeKeysAndAFourthEqualStartWaitsItsTurn) {
  start({make_note(0, 60), make_note(0, 62), make_note(0, 64), make_note(0, 65), make_note(2, 67)});
  CreateNoteAreaScript::chet = 100;  // every mark has reached the play line
  step();
  EXPECT_EQ(lit_keys(), Keys({0, 2, 4}));
  EXPECT_EQ(game->lolo, 23);
  press(2);
  EXPECT_EQ(game->i, 3);
  EXPECT_TRUE(lit_keys().empty());
  step();
  EXPECT_EQ(lit_keys(), Keys({5}));
  EXPECT_EQ(game->lolo, 0);
}

TEST_F(Loop, NothingMovesWhileTheTimeScaleIsZeroAndNoStepsAreCaughtUp) {
  start(spaced_notes(20));
  step(5);
  const Vec3 before = game->NoteListMove->local_position();
  const auto p_before = game->p;
  const auto steps_before = runtime.clock().fixed_step_count();
  runtime.clock().set_time_scale(0);
  step(30);
  EXPECT_EQ(game->NoteListMove->local_position(), before);
  EXPECT_EQ(game->p, p_before);
  EXPECT_EQ(runtime.clock().fixed_step_count(), steps_before);
  runtime.clock().set_time_scale(1);
  step();
  EXPECT_EQ(runtime.clock().fixed_step_count(), steps_before + 1);
  EXPECT_FLOAT_EQ(game->NoteListMove->local_position().x, before.x - game->TEMPO * 0.02f);
}

TEST_F(Loop, TheProgressBarShowsJudgedGroupsOverNotes) {
  // Ten notes in eight groups: two of them are chords.
  start({make_note(0, 60), make_note(0, 64), make_note(1, 62), make_note(2, 64), make_note(2, 67),
         make_note(3, 65), make_note(4, 67), make_note(5, 69), make_note(6, 71), make_note(7, 72)});
  CreateNoteAreaScript::chet = 100;  // every mark has reached the play line
  for (int hit = 0; hit < 3; ++hit) {
    step();
    ASSERT_FALSE(lit_keys().empty());
    press(lit_keys().front());
  }
  step();
  EXPECT_FLOAT_EQ(game->ProgressGameBar->component<Slider>().value(), 3.0f / 10.0f);
}

}  // namespace
}  // namespace podium
