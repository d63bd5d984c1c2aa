#include <array>

#include "melody/melody_catalogue.h"
#include "melody/melody_range.h"
#include "menus/chose_levels.h"
#include "menus/instrument_tables.h"
#include "platform/scale_tween.h"
#include "tests/menus/screen_fixture.h"

namespace podium {
namespace {

class SelectionTest : public ScreenTest {
 protected:
  SelectionTest() {
    start();
    tap(scene_names::kMenuPlayButton);
  }
  Object& entry(int slot) { return *game->SelectedMelodies.at(static_cast<std::size_t>(slot)); }
  // Each picture's tween after it has run: 0 at its enlarged scale, 1 at its small one.
  std::array<int, 3> tweens() {
    backend.run_frames(20);
    std::array<int, 3> d{};
    const std::array<const ObjectRef*, 3> pictures{&find("Piano").component<ChoseLevels>().pinst,
                                                   &find("Piano").component<ChoseLevels>().hinst,
                                                   &find("Piano").component<ChoseLevels>().oinst};
    for (std::size_t k = 0; k < 3; ++k)
      d[k] = static_cast<int>((*pictures[k])->component<ScaleTween>().progress() + 0.5f);
    return d;
  }
};

TEST_F(SelectionTest, ASecondEntryMovesTheHighlightAndTheTitle) {
  tap(scene_names::melody_entry(4));
  EXPECT_TRUE(entry(4).child(0).active_self());
  EXPECT_EQ(game->NameMelody, "Moonlight Sonata - Tessarim");
  EXPECT_TRUE(game->ChoseInstrumentPanel->active_self());
  EXPECT_FALSE(game->BlurGameOnly->active_self());
  tap(scene_names::kInstrumentCloseButton);
  EXPECT_TRUE(game->BlurGameOnly->active_self());
  EXPECT_FALSE(game->BlurChoseInstrumentsAndGame->active_self());
  tap(scene_names::melody_entry(1));
  EXPECT_FALSE(entry(4).child(0).active_self());
  EXPECT_TRUE(entry(1).child(0).active_self());
  EXPECT_EQ(game->NameMelody, "In the Hall of the Mountain King  - Holvenna");
  EXPECT_EQ(game->i, 0);
}

// The piano's samples are there, the organ's are not: choosing the organ says so under the
// instruments and logs the missing samples, once however often it is chosen.
TEST_F(SelectionTest, MissingSamplesAreLoggedOnceAndShownWhereTheInstrumentIsChosen) {
  for (int octave = 0; octave <= kHighestSampleOctave; ++octave)
    for (const std::string& note : game->notes) {
      auto clip = std::make_shared<AudioClip>();
      clip->samples.assign(480, 0.1f);
      runtime.resources().register_audio("piano/" + note + std::to_string(octave), clip);
    }
  const Label& notice = find("SoundsNotice").component<Label>();
  auto sound_lines = [&] {
    std::vector<std::string> lines;
    for (const std::string& line : runtime.log().lines())
      if (line.rfind("sounds: ", 0) == 0) lines.push_back(line);
    return lines;
  };
  tap(scene_names::melody_entry(0));
  backend.run_frame();
  EXPECT_EQ(notice.text(), "");
  EXPECT_TRUE(sound_lines().empty());
  for (int round = 0; round < 2; ++round) {
    tap(scene_names::kOrgan);
    backend.run_frame();
    EXPECT_EQ(notice.text(), "The organ's sounds are missing: its notes will be silent");
    tap(scene_names::kPiano);
    backend.run_frame();
    EXPECT_EQ(notice.text(), "");
  }
  const std::vector<std::string> lines = sound_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("sounds: 84 of 84 organ samples are missing: c0 c#0 d0", 0), 0u)
      << lines[0];
  EXPECT_NE(lines[0].find(" b6"), std::string::npos);
}

// The instrument panel names the melody it is opened for.
TEST_F(SelectionTest, TheInstrumentPanelNamesTheChosenMelody) {
  tap(scene_names::melody_entry(4));
  EXPECT_EQ(game->ChosenMelodyLabel->component<Label>().text(), "Moonlight Sonata - Tessarim");
  tap(scene_names::kInstrumentCloseButton);
  tap(scene_names::melody_entry(1));
  EXPECT_EQ(game->ChosenMelodyLabel->component<Label>().text(),
            "In the Hall of the Mountain King  - Holvenna");
}

// What sits on a melody entry or an instrument tile stays inside its frame (a border of
// `kBorder` canvas units), so nothing straddles an edge.
TEST_F(SelectionTest, BadgesTitlesAndNamesStayInsideTheirFrames) {
  constexpr float kBorder = 10;
  auto inside = [&](const Object& part, const Object& frame) {
    const Rect p = part.component<Widget>().rect();
    const Rect f = frame.component<Widget>().rect();
    return p.left >= f.left + kBorder && p.right <= f.right - kBorder &&
           p.bottom >= f.bottom + kBorder && p.top <= f.top - kBorder;
  };
  tap(scene_names::melody_entry(0));
  for (int slot = 0; slot < kMelodyCount; ++slot)
    for (std::size_t part : {1u, 2u}) EXPECT_TRUE(inside(entry(slot).child(part), entry(slot)));
  for (const char* name : {scene_names::kPiano, scene_names::kHarpsichord, scene_names::kOrgan})
    EXPECT_TRUE(inside(find(name).child(2), find(name))) << name;
}

TEST_F(SelectionTest, InstrumentButtonsMoveChoiceHighlightAndTweens) {
  tap(scene_names::melody_entry(0));
  backend.run_frame();
  EXPECT_EQ(ChoseLevels::NameInstrument, "Piano");
  EXPECT_EQ(tweens(), (std::array<int, 3>{0, 1, 1}));
  tap(scene_names::kOrgan);
  tap(scene_names::kHarpsichord);
  EXPECT_EQ(ChoseLevels::NameInstrument, "Harpsichord");
  EXPECT_TRUE(find(scene_names::kOrgan).component<ChoseLevels>().chose);
  EXPECT_FALSE(find(scene_names::kHarpsichord).component<ChoseLevels>().chose);
  EXPECT_FALSE(find(scene_names::kOrgan).child(0).active_self());
  EXPECT_TRUE(find(scene_names::kHarpsichord).child(0).active_self());
  EXPECT_EQ(tweens(), (std::array<int, 3>{1, 0, 1}));
  // The chosen button ignores clicks until another is chosen.
  find(scene_names::kHarpsichord).child(0).set_active(false);
  tap(scene_names::kHarpsichord);
  EXPECT_FALSE(find(scene_names::kHarpsichord).child(0).active_self());
  tap(scene_names::kPlayButton);
  EXPECT_EQ(game->CurrentPreset, 2);
  EXPECT_EQ(game->nameinsctrumentpreset, "harpsichord");
}

TEST(OctaveRange, FollowsItsTableWithTheFourthRowSkippingAhead) {
  struct Row {
    int current, first, last;
  };
  for (const Row r :
       {Row{0, 0, 1}, Row{2, 1, 2}, Row{3, 2, 3}, Row{4, 4, 5}, Row{1, 0, 1}, Row{-7, 0, 1}}) {
    EXPECT_EQ(octave_range(r.current).first, r.first) << r.current;
    EXPECT_EQ(octave_range(r.current).last, r.last) << r.current;
  }
}

TEST_F(SelectionTest, SamplesLoadByPresetAndAnUnknownPresetChangesNothing) {
  for (int octave = 0; octave <= 6; ++octave)
    for (const std::string& n : game->notes) {
      auto clip = std::make_shared<AudioClip>();
      clip->name = "organ/" + n + std::to_string(octave);
      runtime.resources().register_audio(clip->name, clip);
    }
  game->CurrentOctave = 4;
  game->LoadPreset(3, 0);
  EXPECT_EQ(game->nameinsctrumentpreset, "organ");
  EXPECT_EQ(game->Keys[1]->component<AudioSource>().clip->name, "organ/c#5");
  game->SetClipToAllKey(game->Keys, 2, 3, 0);
  game->SetClipToAllKey(game->Keys, 2, 3, 4);
  EXPECT_EQ(game->nameinsctrumentpreset, "organ");
  EXPECT_EQ(game->Keys[1]->component<AudioSource>().clip->name, "organ/c#5");
  game->SetClipToAllKey(game->Keys, 3, 2, 3);  // an empty range loads nothing
  EXPECT_EQ(game->Keys[11]->component<AudioSource>().clip->name, "organ/b5");
}

TEST_F(SelectionTest, ASecondPlayClickOnlyClearsIsPlay) {
  tap(scene_names::melody_entry(2));
  tap(scene_names::kPlayButton);
  ASSERT_TRUE(game->isPlay);
  const std::size_t notes = exg::midi_list.size();
  const Object* conductor = game->Maestro.get();
  MainScriptProbe::PlayNoteMaestroStart(*game);
  EXPECT_FALSE(game->isPlay);
  EXPECT_EQ(game->Maestro.get(), conductor);
  EXPECT_EQ(exg::midi_list.size(), notes);
  EXPECT_FALSE(game->ChoseInstrumentPanel->active_self());
  EXPECT_EQ(game->GetFunc(*game->Keys[0]), "PressGameKey");
}

TEST_F(SelectionTest, AMelodyThatCannotBeLoadedStartsNothingAndSaysWhy) {
  struct Case {
    int slot;
    const char* text;
    const char* problem;
  };
  for (const Case c : {Case{11, "480 0 120 0\n", "no notes"}, Case{5, "480 0 x 0\n", "line 1"}}) {
    const std::string title(melody_by_slot(c.slot).title);
    runtime.resources().register_text("midi/" + title, c.text);
    exg::midi_list = {staff{}};
    tap(scene_names::melody_entry(c.slot));
    tap(scene_names::kPlayButton);
    EXPECT_FALSE(game->isPlay);
    EXPECT_TRUE(game->ChoseInstrumentPanel->active_self());
    EXPECT_TRUE(game->ChoseMelodyPanel->active_self());
    EXPECT_FALSE(game->Maestro);
    EXPECT_EQ(exg::midi_list.size(), 1u);
    const std::string message = game->MelodyMessageLabel->component<Label>().text();
    EXPECT_NE(message.find(title), std::string::npos) << message;
    EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    tap(scene_names::kInstrumentCloseButton);
  }
}

TEST(MelodyRange, NotesOutsideTheKeysMoveByWholeOctaves) {
  struct Case {
    int in, out;
  };
  for (const Case c :
       {Case{12, 12}, Case{119, 119}, Case{11, 23}, Case{0, 12}, Case{-1, 23}, Case{120, 108},
        Case{131, 119}, Case{132, 108}, Case{2147483647, 115}, Case{-2147483647 - 1, 16}})
    EXPECT_EQ(fold_into_playable_range(c.in), c.out) << c.in;
  std::vector<staff> notes(2);
  notes[0].set_note(130);
  notes[0].set_noteforcteatenote(130);
  notes[1].set_note(60);
  EXPECT_EQ(fold_notes_into_playable_range(notes), 1u);
  EXPECT_EQ(notes[0].note(), 118);
  EXPECT_EQ(notes[0].noteforcteatenote(), 118);
  EXPECT_EQ(notes[0].octaveid(), 8);
}

TEST_F(SelectionTest, ANoteAboveTheKeysIsPlayedOctavesLower) {
  runtime.resources().register_text("midi/Spring - Mirrasco",
                                    "480 0 120 0\n0 On ch=1 n=130 v=84\n240 Off ch=1 n=130 v=0\n");
  tap(scene_names::melody_entry(2));
  tap(scene_names::kPlayButton);
  ASSERT_TRUE(game->isPlay);
  ASSERT_EQ(exg::midi_list.size(), 1u);
  EXPECT_EQ(exg::midi_list[0].note(), 118);
  backend.run_frames(5);
  EXPECT_TRUE(game->Keys[10]->component<Core_button>().isSelected);
}

}  // namespace
}  // namespace podium
