// Note marks: place, height, letter, sharp sign and shape; and the key a note lights.
#include "performance_fixture.h"

namespace podium {
namespace {

using Spawning = PerformanceTest;

struct HeightCase {
  std::int32_t note;
  const char* label;
  bool sharp;
  float height;
};

class HeightTable : public PerformanceTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(HeightTable, MarkTakesItsRowsLetterSharpAndHeight) {
  const HeightCase c = GetParam();
  start({make_note(0.5f, c.note)});
  step(2);
  ASSERT_EQ(game->NoteListMove->child_count(), 1u);
  Object& mark = game->NoteListMove->child(0);
  EXPECT_EQ(mark.child(0).component<Label>().text(), c.label);
  EXPECT_EQ(mark.child(1).active_self(), c.sharp);
  EXPECT_FLOAT_EQ(mark.local_position().y, c.height);
  EXPECT_FLOAT_EQ(mark.local_position().x, 0.5f * game->TEMPOxAxis);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HeightTable,
    ::testing::Values(HeightCase{50, "D", false, -80}, HeightCase{57, "A", false, 18},
                      HeightCase{59, "B", false, 43}, HeightCase{60, "C", false, 68},
                      HeightCase{61, "C#", true, 68}, HeightCase{62, "D", false, 88},
                      HeightCase{69, "A", false, 18}, HeightCase{119, "B", false, 43}));

TEST_F(Spawning, NoteNumbersWithoutARowSpawnNothingAndKeepTheIndex) {
  for (std::int32_t m : {120, -1, -60}) {
    exg::midi_list = {make_note(0, m)};
    game->p = 0;
    game->lastUpdateTime = 0.5f;
    game->CreateNotes();
    EXPECT_EQ(game->NoteListMove->child_count(), 0u) << m;
    EXPECT_EQ(game->p, 0) << m;
  }
}

TEST_F(Spawning, TheSpawnGateOpensOnlyAboveAThousandthOfASecond) {
  exg::midi_list = {make_note(0, 60), make_note(1, 62)};
  game->lastUpdateTime = 0.001f;
  game->CreateNotes();
  EXPECT_EQ(game->p, 0);
  game->lastUpdateTime = 0.0011f;
  game->CreateNotes();
  EXPECT_EQ(game->p, 1);
  EXPECT_EQ(game->lastUpdateTime, 0.0f);
  EXPECT_EQ(game->AddNotesList.size(), 1u);
  EXPECT_EQ(game->AddedNote.get(), &game->NoteListMove->child(0));
}

TEST_F(Spawning, TheMarkShapeFollowsTheNoteLength) {
  // d = duration x 100 in single precision: 0.1 s gives exactly 10 (the short mark), while no
  // float length gives exactly 15: 0.15 s lands just above it and the float below just under.
  const std::vector<std::pair<float, const char*>> cases = {
      {0.05f, "note_3"}, {0.10f, "note_3"}, {0.12f, "note_2"}, {0.14999999f, "note_2"},
      {0.15f, "note_4"}, {0.20f, "note_4"}, {-0.3f, "note_3"}};
  for (const auto& [duration, shape] : cases) {
    exg::midi_list = {make_note(0, 60, duration)};
    game->p = 0;
    game->lastUpdateTime = 1;
    game->CreateNotes();
    EXPECT_EQ(game->AddedNote->component<Sprite>().sprite_name(), shape) << duration;
  }
}

TEST_F(Spawning, NoteSeventyThreeOnTheOrganLightsKeyOneWithItsSample) {
  start({make_note(0, 73)}, "Fur Elise - Tessarim", "organ");
  step();
  EXPECT_EQ(lit_keys(), std::vector<std::size_t>({1}));
  const auto& clip = keys[1]->component<AudioSource>().clip;
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "organ/c#3");
  EXPECT_EQ(game->numberoct, 3);
}

TEST_F(Spawning, AChordOfOnePitchClassLightsOneKeyWithTheLaterNotesSample) {
  start({make_note(0, 60), make_note(0, 72), make_note(1, 62)});
  step();
  EXPECT_EQ(lit_keys(), std::vector<std::size_t>({0}));
  EXPECT_EQ(keys[0]->component<AudioSource>().clip->name, "piano/c3");
  EXPECT_EQ(game->numberoct, 3);
}

}  // namespace
}  // namespace podium
