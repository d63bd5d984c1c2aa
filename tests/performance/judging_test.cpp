// Hits, wrong presses, dead-line misses and the first-play tutorial.
#include "performance/note_components.h"
#include "performance_fixture.h"

namespace podium {
namespace {

using Judging = PerformanceTest;
using Keys = std::vector<std::size_t>;

// A judged mark plays its removal; it keeps its collider only until the play line counted it.
bool removing(const ObjectRef& mark) {
  const NoteMarkState& state = mark->component<NoteMarkState>();
  return mark->component<Animator>().get_bool("keypress") && state.judged &&
         mark->component<BoxCollider>().enabled() == !state.counted;
}

bool faded_out(const Object& mark) {
  return mark.component<Sprite>().color().a == 0 && !mark.child(0).active_self() &&
         !mark.child(1).active_self();
}

TEST_F(Judging, ALitSingleNotePressedIsAHitThatMovesOn) {
  start({make_note(0, 60), make_note(1, 62), make_note(2, 64)});
  step(2);
  press(0);
  EXPECT_FLOAT_EQ(game->progresscount, 1);
  EXPECT_FALSE(lit(0));
  EXPECT_TRUE(removing(game->AddNotesList.at(0)));
  EXPECT_EQ(game->CountOfSelected, 0);
  EXPECT_EQ(game->i, 1);
  EXPECT_EQ(game->chetchik, 1);
  EXPECT_FLOAT_EQ(lives(), 1);
}

class ChordHit : public PerformanceTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChordHit, OnePressJudgesTheWholeChord) {
  const int size = GetParam();
  std::vector<staff> melody;
  for (int k = 0; k < size; ++k) melody.push_back(make_note(0, 60 + 2 * k));
  melody.push_back(make_note(1, 71));
  start(melody);
  step(size + 1);
  keys[11]->component<Button>().set_state(Button::State::Pressed);
  press(0);
  EXPECT_TRUE(lit_keys().empty());
  for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(state(k), Button::State::Normal) << k;
  for (int k = 0; k < size; ++k) EXPECT_TRUE(removing(game->AddNotesList.at(k))) << k;
  EXPECT_EQ(game->i, size);

  // The chord's other key, pressed a moment later, is unlit but not punished.
  press(2);
  EXPECT_EQ(game->i, size);
  EXPECT_FLOAT_EQ(lives(), 1);
  EXPECT_FLOAT_EQ(game->progresscount, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChordHit, ::testing::Values(2, 3));

// A chord played with two fingers: the second key comes a few hundredths of a second after the
// first, by which time the group after the chord may already be lit. That press belongs to the
// chord; it neither angers the conductor nor plays the next group. A press of the chord's key
// well after the chord is judged as any other.
struct ChordFinger {
  const char* name;
  std::int32_t next_note;  // the single note after the chord of C and E
  float delay;             // seconds from the chord's hit to its second key
  float lives;             // after the second key
  std::int32_t i;          // the group the performance waits for then
};

void PrintTo(const ChordFinger& c, std::ostream* out) {
  *out << c.name;
}

class ChordSecondFinger : public PerformanceTest,
                          public ::testing::WithParamInterface<ChordFinger> {};

TEST_P(ChordSecondFinger, BelongsToTheChordOnlyRightAfterIt) {
  const ChordFinger& c = GetParam();
  start({make_note(0, 60), make_note(0, 64), make_note(1, c.next_note), make_note(2, 69)});
  ASSERT_TRUE(run_until([] { return CreateNoteAreaScript::chet >= 2; }));
  press(0);
  ASSERT_EQ(game->i, 2);
  step(static_cast<int>(c.delay * 50));
  ASSERT_EQ(lit_keys(), Keys({static_cast<std::size_t>(c.next_note % 12)}));
  press(4);
  EXPECT_FLOAT_EQ(lives(), c.lives);
  EXPECT_EQ(game->i, c.i);
  EXPECT_FLOAT_EQ(game->progresscount, c.i == 2 ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Chords, ChordSecondFinger,
                         ::testing::Values(ChordFinger{"OtherKeyNextAtOnce", 67, 0.02f, 1, 2},
                                           ChordFinger{"OtherKeyNextAMomentLater", 67, 0.14f, 1, 2},
                                           ChordFinger{"SameKeyNext", 64, 0.04f, 1, 2},
                                           ChordFinger{"OtherKeyNextMuchLater", 67, 0.4f, 0.95f, 2},
                                           ChordFinger{"SameKeyNextMuchLater", 64, 0.4f, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Judging, AnUnlitKeyAngersTheConductorOnlyAfterASingleNote) {
  for (const std::int32_t lolo : {0, 23}) {
    start({make_note(0, 60), make_note(1, 62)});
    step();
    game->lolo = lolo;
    const float before = lives();
    press(5);
    EXPECT_FLOAT_EQ(lives(), lolo == 0 ? before - 0.05f : before) << lolo;
    EXPECT_EQ(game->i, 0);
    EXPECT_EQ(lit_keys(), Keys({0}));
    EXPECT_FLOAT_EQ(game->progresscount, 0);
  }
}

TEST_F(Judging, AMarkReachingTheDeadLineIsAMiss) {
  start({make_note(0, 60), make_note(4, 62)});
  game->chetchik = 3;
  ASSERT_TRUE(run_until([&] { return game->i == 1; }));
  EXPECT_FALSE(lit(0));
  EXPECT_EQ(state(0), Button::State::Normal);
  EXPECT_NE(runtime.scene().find("NoteSound"), nullptr) << "the missed note still sounds";
  EXPECT_FLOAT_EQ(lives(), 0.95f);
  EXPECT_TRUE(game->Maestro->component<ClipAnimation>().is_playing("MAnimAngry"));
  EXPECT_EQ(game->chetchik, 0);
  EXPECT_FLOAT_EQ(game->progresscount, 1);
  EXPECT_EQ(game->CountOfSelected, 0);
}

TEST_F(Judging, BothMarksOfAChordMakeOneMiss) {
  start({make_note(0, 60), make_note(0, 64), make_note(4, 67)});
  ASSERT_TRUE(run_until([&] { return game->i >= 2; }));
  EXPECT_EQ(game->i, 2);
  EXPECT_FLOAT_EQ(lives(), 0.95f);
  EXPECT_FLOAT_EQ(game->progresscount, 1);
}

TEST_F(Judging, AContactStaysPendingWhenAnotherMarkIsRemovedBeforeTheNextStep) {
  start({make_note(0, 60), make_note(1, 62), make_note(2, 64)});
  ASSERT_TRUE(run_until([] { return DestroyNoteByColliderDeadLine::isdestroy; }));
  game->AddNotesList.at(1)->component<NoteAnimationDelete>().destr();
  step();
  EXPECT_EQ(game->i, 1);
  EXPECT_FLOAT_EQ(lives(), 0.95f);
}

TEST_F(Judging, APressBetweenAContactAndTheNextStepCostsNoLaterGroup) {
  start({make_note(0, 60), make_note(1, 62), make_note(2, 64)});
  ASSERT_TRUE(run_until([] { return DestroyNoteByColliderDeadLine::isdestroy; }));
  press(0);  // the mark touches the dead line, its key still lit: a hit
  step();
  EXPECT_EQ(game->i, 1);
  EXPECT_FLOAT_EQ(lives(), 1);
  EXPECT_FLOAT_EQ(game->progresscount, 1);
}

// A group pressed as soon as it lights, long before its mark reaches the play line: the mark
// still counts there when it arrives, so the next group lights when it would have anyway.
TEST_F(Judging, AGroupPressedEarlyStillCountsAtThePlayLineAndTheNextLightsOnTime) {
  start({make_note(0, 60), make_note(2, 62), make_note(4, 64), make_note(6, 65)});
  step(2);
  press(0);
  ASSERT_EQ(game->i, 1);
  const ObjectRef mark = *game->AddNotesList.at(0).get();
  ASSERT_TRUE(run_until([&] { return mark->component<NoteMarkState>().waiting; }));
  EXPECT_TRUE(faded_out(*mark));
  EXPECT_EQ(CreateNoteAreaScript::chet, 0);
  EXPECT_TRUE(lit_keys().empty());

  ASSERT_TRUE(run_until([] { return CreateNoteAreaScript::chet == 1; }));
  EXPECT_TRUE(!mark || mark->destroyed()) << "counted, the faded mark leaves the strip";
  step();
  EXPECT_EQ(lit_keys(), Keys({2}));

  // Pressed late, just before its mark reaches the dead line, it costs nothing either.
  ASSERT_TRUE(
      run_until([&] { return game->AddNotesList.at(1)->world_position().x < kDeadLineX + 30; }));
  press(2);
  ASSERT_TRUE(run_until([] { return CreateNoteAreaScript::chet == 2; }));
  step();
  EXPECT_EQ(lit_keys(), Keys({4}));
  EXPECT_FLOAT_EQ(lives(), 1);
}

// Melodies the game's parser reads but that break the usual order of notes. Every group is
// judged exactly once and the performance ends, whether nothing is pressed or every lit key
// is pressed as its mark reaches the play line.
struct OddMelody {
  const char* name;
  std::vector<staff> notes;
  int groups;
};

void PrintTo(const OddMelody& melody, std::ostream* out) {
  *out << melody.name;
}

std::vector<staff> chord(float start, int size, std::int32_t first = 60) {
  std::vector<staff> notes;
  for (int k = 0; k < size; ++k) notes.push_back(make_note(start, first + k));
  return notes;
}

std::vector<staff> joined(std::initializer_list<std::vector<staff>> parts) {
  std::vector<staff> notes;
  for (const auto& part : parts) notes.insert(notes.end(), part.begin(), part.end());
  return notes;
}

const OddMelody kOddMelodies[] = {
    {"FiveNoteChord", joined({chord(0.5f, 5), chord(1.5f, 1, 70)}), 3},
    {"GroupsTenMicrosecondsApart",
     {make_note(0.5f, 60), make_note(0.50001f, 62), make_note(1.5f, 64)},
     3},
    {"StartTimesGoingBack",
     {make_note(2, 60), make_note(1, 62), make_note(3, 64), make_note(0.2f, 65)},
     4},
    {"MoreNotesOnOneTimeThanTheWindowHolds", chord(0.5f, 14, 48), 5},
    {"ANoteLongBeforeAllOthersComesLast",
     joined({chord(1, 1), chord(1.2f, 1, 62), chord(1.4f, 1, 64), chord(1.6f, 1, 65),
             chord(1.8f, 1, 67), chord(2, 1, 69), chord(2.2f, 1, 71), chord(2.4f, 1, 72),
             chord(2.6f, 1, 74), chord(2.8f, 1, 76), chord(3, 1, 77), chord(3.2f, 1, 79),
             chord(0, 1, 81)}),
     13},
};

class OddMelodyEnds : public PerformanceTest,
                      public ::testing::WithParamInterface<std::tuple<OddMelody, bool>> {};

TEST_P(OddMelodyEnds, EveryGroupIsJudgedOnceAndTheResultOpens) {
  const auto& [melody, pressing] = GetParam();
  start(melody.notes);
  ASSERT_TRUE(run_until([&, pressing = pressing] {
    if (pressing && CreateNoteAreaScript::chet > game->i) {
      const std::vector<std::size_t> on = lit_keys();
      if (!on.empty()) press(on.front());
    }
    return !game->isPlay;
  })) << "the performance never ended at group "
      << game->i;
  EXPECT_TRUE(game->WinLosePanel->active_self());
  EXPECT_FLOAT_EQ(game->progresscount, static_cast<float>(melody.groups));
  EXPECT_TRUE(lit_keys().empty());
}

INSTANTIATE_TEST_SUITE_P(Melodies, OddMelodyEnds,
                         ::testing::Combine(::testing::ValuesIn(kOddMelodies), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Pressed" : "_Idle");
                         });

TEST_F(Judging, TheLastGroupEndsThePerformanceByHitOrByMiss) {
  start({make_note(0, 60), make_note(0, 64)});
  step();
  press(4);
  EXPECT_EQ(verdict(), "Win!");
  EXPECT_FALSE(game->isPlay);

  game->WinLosePanel->set_active(false);
  game->progresscount = 0;
  start({make_note(0, 60)});
  ASSERT_TRUE(run_until([&] { return !game->isPlay; }));
  EXPECT_EQ(verdict(), "Win!");
  EXPECT_FLOAT_EQ(game->progresscount, 1);
  EXPECT_FLOAT_EQ(lives(), 0.95f) << "the verdict shows the bar as the miss left it";
}

TEST_F(Judging, TheTutorialStopsTimeOverTheLitKeyAndTheNextPressClosesIt) {
  start({make_note(0, 60), make_note(0.1f, 62), make_note(0.2f, 64), make_note(0.3f, 65)});
  game->starttutor = true;
  step(4);
  CreateNoteAreaScript::chet = 2;
  step();
  ASSERT_TRUE(game->Tutorial->active_self());
  EXPECT_EQ(runtime.clock().time_scale(), 0.0f);
  EXPECT_EQ(game->depthkeyint, 1);
  EXPECT_EQ(keys[0]->child(0).component<Sprite>().depth(), 15);
  EXPECT_EQ(keys[0]->component<Sprite>().depth(), 15);
  EXPECT_EQ(game->AddNotesList.at(0)->component<Sprite>().depth(), 15);

  const auto steps = runtime.clock().fixed_step_count();
  step(10);
  EXPECT_EQ(runtime.clock().fixed_step_count(), steps) << "time stands while it is open";

  press(0);
  EXPECT_FALSE(game->Tutorial->active_self());
  EXPECT_EQ(runtime.clock().time_scale(), 1.0f);
  EXPECT_EQ(keys[0]->child(0).component<Sprite>().depth(), 1);
  for (Object* key : keys) EXPECT_EQ(key->component<Sprite>().depth(), 0);
  EXPECT_EQ(game->AddNotesList.at(0)->component<Sprite>().depth(), 4);
  EXPECT_FALSE(game->starttutor);
  EXPECT_EQ(runtime.preferences().get_int("tutor"), 1);
  EXPECT_EQ(game->i, 1) << "the closing press is judged as any other";
}

// Marks lying farther apart than the play line is from the dead line: the next mark cannot reach
// the play line before the current one is missed, so the tutorial opens as soon as the current
// mark is past the play line. A first player loses no life before being shown what to press.
TEST_F(Judging, TheTutorialOpensBeforeTheFirstMissWhereMarksLieFarApart) {
  start({make_note(0, 60), make_note(30, 62), make_note(60, 64)});
  game->starttutor = true;
  ASSERT_TRUE(run_until([&] { return game->Tutorial->active_self() || game->progresscount > 0; }));
  ASSERT_TRUE(game->Tutorial->active_self());
  EXPECT_EQ(CreateNoteAreaScript::chet, 1) << "opened before the next mark came";
  const float mark_x = game->AddNotesList.at(0)->world_position().x;
  EXPECT_GT(mark_x, kPlayLineX - 20) << "with its mark at the play line";
  EXPECT_FLOAT_EQ(game->progresscount, 0);
  EXPECT_FLOAT_EQ(lives(), 1.0f);
  EXPECT_TRUE(keys[0]->component<Core_button>().isSelected);

  const auto steps = runtime.clock().fixed_step_count();
  step(10);
  EXPECT_EQ(runtime.clock().fixed_step_count(), steps) << "time stands while it is open";

  press(0);
  EXPECT_FALSE(game->Tutorial->active_self());
  EXPECT_EQ(runtime.clock().time_scale(), 1.0f);
  EXPECT_EQ(runtime.preferences().get_int("tutor"), 1);
  EXPECT_EQ(game->i, 1) << "the closing press of the lit key is a hit";
  step(5);
  EXPECT_FLOAT_EQ(game->progresscount, 1) << "and the mark at the dead line is no miss after it";
  EXPECT_FLOAT_EQ(lives(), 1.0f);
}

// Should the mark reach the dead line with the tutorial still to come (the lines are not where
// the marks' distances tell), it opens there and no life is lost before it; closed by a wrong
// key, the group is then missed at the next step.
TEST_F(Judging, ATutorialStillToComeOpensAtTheDeadLineInsteadOfAMiss) {
  start({make_note(0, 60), make_note(30, 62), make_note(60, 64)});
  runtime.scene().find("PlayLine")->set_name("PlayLineElsewhere");
  game->starttutor = true;
  ASSERT_TRUE(run_until([&] { return game->Tutorial->active_self() || game->progresscount > 0; }));
  ASSERT_TRUE(game->Tutorial->active_self());
  EXPECT_FLOAT_EQ(game->progresscount, 0);
  EXPECT_FLOAT_EQ(lives(), 1.0f);
  EXPECT_LT(game->AddNotesList.at(0)->world_position().x, kDeadLineX + 20) << "at the dead line";
  press(5);
  EXPECT_FALSE(game->Tutorial->active_self());
  step(2);
  EXPECT_EQ(game->i, 1);
  EXPECT_FLOAT_EQ(game->progresscount, 1);
  EXPECT_LT(lives(), 1.0f);
}

// A key counts when it goes down, as a piano key sounds: a player who holds the lit key, as a
// long note asks, is not judged by when the finger comes off.
TEST_F(Judging, AKeyIsJudgedWhenItGoesDownAndItsReleaseJudgesNothing) {
  start({make_note(0, 60), make_note(1, 60), make_note(2, 64)});
  step();
  const Vec2 at = HeadlessBackend::centre_of(*keys[0]);
  backend.pointer_down(at);
  step();
  EXPECT_EQ(game->i, 1) << "a hit as the key goes down";
  EXPECT_EQ(state(0), Button::State::Pressed);

  // Held on while the next note, on the same key, lights and the first mark goes past the
  // dead line: no miss, and the key shows lit, also once it is let go.
  ASSERT_TRUE(run_until([&] { return lit(0); }));
  // The second mark at the play line: the first, a second of the strip ahead, is past the
  // dead line.
  ASSERT_TRUE(run_until([&] { return game->AddNotesList.at(1)->world_position().x < kPlayLineX; }));
  backend.pointer_up(at);
  step();
  EXPECT_EQ(game->i, 1) << "the release judges nothing";
  EXPECT_TRUE(lit(0));
  EXPECT_EQ(state(0), Button::State::Hover);
  EXPECT_FLOAT_EQ(lives(), 1);
  EXPECT_FLOAT_EQ(game->progresscount, 1);

  // An unlit key is a wrong press as it goes down, once.
  const Vec2 wrong = HeadlessBackend::centre_of(*keys[9]);
  backend.pointer_down(wrong);
  step();
  EXPECT_FLOAT_EQ(lives(), 0.95f);
  backend.pointer_up(wrong);
  step();
  EXPECT_FLOAT_EQ(lives(), 0.95f);
  EXPECT_EQ(state(9), Button::State::Normal);
}

TEST_F(Judging, AKeyPressedAndReleasedShowsPressedSoundsItsNoteThenNormal) {
  start({make_note(0, 60), make_note(1, 62)});
  step();
  keys[3]->component<AudioSource>().clip = runtime.resources().load_audio("piano/d#1");
  const Vec2 at = HeadlessBackend::centre_of(*keys[3]);
  backend.pointer_down(at);
  step();
  EXPECT_EQ(state(3), Button::State::Pressed);
  EXPECT_NE(runtime.scene().find("NoteSound"), nullptr);
  backend.pointer_up(at);
  step();
  EXPECT_EQ(state(3), Button::State::Normal);
  EXPECT_FLOAT_EQ(lives(), 0.95f) << "the click on the unlit key was a wrong press";
}

}  // namespace
}  // namespace podium
