#include "melody/core_midi.h"
#include "tests/support/class_wide_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <type_traits>

#include <unistd.h>

#include "melody/exg.h"
#include "melody/melody_catalogue.h"
#include "melody/melody_error.h"
#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace podium {
namespace {

static_assert(!std::is_default_constructible_v<exg>, "exg is a static holder");

const char* const kExample =
    "480 1 120 4\n0 On ch=1 n=60 v=90\n480 On ch=1 n=64 v=80\n480 Off ch=1 n=60 v=0\n"
    "960 Off ch=1 n=64 v=0";

class CoreMidiTest : public testing::FreshClassWideState<> {
 protected:
  CoreMidiTest() : midi_(runtime_.scene().create("Game").add_component<Core_midi>()) {}

  Runtime runtime_;
  Core_midi& midi_;
};

TEST(Staff, StartsAtZeroAndKeepsWhatIsSet) {
  staff s;
  EXPECT_EQ(s, staff());
  EXPECT_EQ(s.start_time(), 0.0f);
  EXPECT_EQ(s.note(), 0);
  EXPECT_EQ(s.duration(), 0.0f);
  EXPECT_EQ(s.velocity(), 0);
  EXPECT_EQ(s.channel(), 0);
  EXPECT_EQ(s.noteforcteatenote(), 0);
  EXPECT_EQ(s.octaveid(), 0);
  EXPECT_EQ(s.octaveid2(), 0);
  s.set_start_time(1.5f);
  s.set_note(-3);
  s.set_duration(-2.0f);
  s.set_velocity(300);
  s.set_channel(17);
  s.set_noteforcteatenote(5);
  s.set_octaveid(9);
  s.set_octaveid2(-9);
  EXPECT_EQ(s.start_time(), 1.5f);
  EXPECT_EQ(s.note(), -3);
  EXPECT_EQ(s.duration(), -2.0f);
  EXPECT_EQ(s.velocity(), 300);
  EXPECT_EQ(s.channel(), 17);
  EXPECT_EQ(s.noteforcteatenote(), 5);
  EXPECT_EQ(s.octaveid(), 9);
  EXPECT_EQ(s.octaveid2(), -9);
}

TEST_F(CoreMidiTest, ParsesTheTextResourceOfTheTitle) {
  runtime_.resources().register_text("midi/Song", kExample);
  midi_.parse_midi("Song");
  EXPECT_EQ(exg::cif, 480);
  EXPECT_EQ(exg::bpm, 120);
  EXPECT_FLOAT_EQ(midi_.ratio, 1.0f / 960.0f);
  ASSERT_EQ(exg::midi_list.size(), 2u);
  EXPECT_EQ(exg::midi_list[1].note(), 64);
  EXPECT_FLOAT_EQ(exg::midi_list[1].start_time(), 0.5f);
}

TEST_F(CoreMidiTest, MissingResourceEmptiesTheListAndKeepsTheRest) {
  runtime_.resources().register_text("midi/Song", kExample);
  midi_.parse_midi("Song");
  const float ratio = midi_.ratio;
  try {
    midi_.parse_midi("Nothing here");
    FAIL() << "no error";
  } catch (const MelodyError& error) {
    EXPECT_EQ(error.resource(), "midi/Nothing here");
    EXPECT_EQ(error.line(), 0u);
    EXPECT_STREQ(error.what(), "midi/Nothing here: the text resource is missing");
  }
  EXPECT_TRUE(exg::midi_list.empty());
  EXPECT_EQ(exg::cif, 480);
  EXPECT_EQ(midi_.ratio, ratio);
}

TEST_F(CoreMidiTest, FaultNamesTheResourceAndLine) {
  runtime_.resources().register_text(
      "midi/Bad", "480 1 120 4\n0 On ch=1 n=60 v=1\n1 Off n=60 \n2 On n=62 v=1\n3 Off n=62 ");
  try {
    midi_.parse_midi("Bad");
    FAIL() << "no error";
  } catch (const MelodyError& error) {
    EXPECT_EQ(error.resource(), "midi/Bad");
    EXPECT_EQ(error.line(), 4u);
  }
  EXPECT_EQ(exg::midi_list.size(), 1u);
}

TEST_F(CoreMidiTest, LoadsTitlesFromTheAssetFolderExactly) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("podium-core-midi-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "midi");
  const std::string title(melody_by_slot(1).title);
  std::ofstream(root / "midi" / (title + ".txt")) << kExample;
  runtime_.resources().add_root(root);
  midi_.parse_midi(title);
  EXPECT_EQ(exg::midi_list.size(), 2u);
  EXPECT_THROW(midi_.parse_midi("In the Hall of the Mountain King - Holvenna"), MelodyError);
  std::filesystem::remove_all(root);
}

TEST_F(CoreMidiTest, ClockToMsRatioUsesTheCopiedTicksPerBeat) {
  runtime_.resources().register_text("midi/Song", kExample);
  midi_.parse_midi("Song");
  exg::bpm = 60;
  midi_.clock_to_ms_ratio();
  EXPECT_FLOAT_EQ(midi_.ratio, 1.0f / 480.0f);
  exg::bpm = 0;
  EXPECT_THROW(midi_.clock_to_ms_ratio(), MelodyError);
  EXPECT_FLOAT_EQ(midi_.ratio, 1.0f / 480.0f);
}

TEST_F(CoreMidiTest, OctaveMapsAreTheTables) {
  EXPECT_EQ(Core_midi::get_noteid_octave_by_id(60), 4);
  EXPECT_EQ(Core_midi::get_noteid_octave_by_id2(60), 2);
  EXPECT_EQ(midi_.get_noteid_octave_by_id(119), 8);
  EXPECT_EQ(midi_.get_noteid_octave_by_id2(119), 6);
  EXPECT_EQ(midi_.get_noteid_octave_by_id(0), 0);
  EXPECT_EQ(midi_.get_noteid_octave_by_id2(120), 120);
}

TEST_F(CoreMidiTest, TierListsGrowByFourTitlesAtEveryCall) {
  midi_.GetListOfMidiFileLow();
  midi_.GetListOfMidiFileLow();
  midi_.GetListOfMidiFileMiddle();
  midi_.GetListOfMidiFileHard();
  ASSERT_EQ(exg::ListOfMidiFileLow.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(exg::ListOfMidiFileLow[static_cast<std::size_t>(k)], melody_by_slot(k % 4).title);
  }
  ASSERT_EQ(exg::ListOfMidiFileMiddle.size(), 4u);
  ASSERT_EQ(exg::ListOfMidiFileHard.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(exg::ListOfMidiFileMiddle[static_cast<std::size_t>(k)], melody_by_slot(4 + k).title);
    EXPECT_EQ(exg::ListOfMidiFileHard[static_cast<std::size_t>(k)], melody_by_slot(8 + k).title);
  }
}

TEST_F(CoreMidiTest, CloneCopiesTheComponent) {
  midi_.ratio = 0.125f;
  const std::unique_ptr<Component> copy = midi_.clone();
  auto* clone = dynamic_cast<Core_midi*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->ratio, 0.125f);
}

}  // namespace
}  // namespace podium
