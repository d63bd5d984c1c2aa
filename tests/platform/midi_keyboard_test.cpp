// MIDI notes as presses of the keys of their pitch class, without any MIDI system: bytes go in
// as a MIDI library hands them over, pointer presses, releases and clicks come out.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/midi_keyboard.h"
#include "platform/pointer_receiver.h"
#include "platform/sprite.h"
#include "tests/platform/platform_test_support.h"

namespace podium {
namespace {

constexpr std::uint64_t kMs = 1'000'000;
const char* const kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Writes "down K @stamp", "up K" and "click K" for the key it sits on.
class KeyJournal : public Cloneable<KeyJournal>, public PointerReceiver {
 public:
  KeyJournal(std::string key_, std::vector<std::string>* journal_)
      : key(std::move(key_)), journal(journal_) {}
  void on_pointer_press(bool pressed) override {
    if (pressed)
      journal->push_back("down " + key + " @" +
                         std::to_string(runtime().pointer().event_stamp() / kMs));
    else
      journal->push_back("up " + key);
  }
  void on_pointer_click() override { journal->push_back("click " + key); }

  std::string key;
  std::vector<std::string>* journal = nullptr;
};

// One message as it arrived: its source, its arrival time in milliseconds and its bytes.
struct Message {
  int source = 1;
  std::uint64_t ms = 0;
  std::vector<std::uint8_t> bytes;
};

class MidiKeyboardTest : public testing::EngineFixture {
 protected:
  MidiKeyboardTest() {
    // Twelve keys side by side, each answering to its pitch class.
    for (int k = 0; k < 12; ++k) {
      Object& o = scene().create(std::string("Key ") + kNames[k]);
      o.set_local_position({static_cast<float>(-600 + 100 * k), 0, 0});
      Sprite& s = o.add_component<Sprite>();
      s.set_size({90, 200});
      s.set_raycast_target(true);
      o.add_component<Button>().set_pitch_class(k);
      o.add_component<KeyJournal>(kNames[k], &journal);
    }
    backend.run_frame();
  }

  std::vector<std::string> play(const std::vector<Message>& messages) {
    for (const Message& m : messages) keys.receive(m.source, m.bytes, m.ms * kMs, runtime);
    backend.run_frame();
    return std::exchange(journal, {});
  }

  MidiKeyboard keys;
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(MidiKeyboardTest, EveryOctavePressesTheKeyOfItsPitchClass) {
  struct Case {
    int note;
    const char* key;
  };
  const Case cases[] = {{0, "C"},   {11, "B"},  {12, "C"},  {59, "B"},  {60, "C"},
                        {61, "C#"}, {64, "E"},  {69, "A"},  {70, "A#"}, {76, "E"},
                        {108, "C"}, {119, "B"}, {120, "C"}, {127, "G"}};
  for (const Case& c : cases) {
    const auto note = static_cast<std::uint8_t>(c.note);
    const std::string key = c.key;
    EXPECT_EQ(play({{1, 5, {0x90, note, 100}}}), Journal{"down " + key + " @5"}) << c.note;
    EXPECT_EQ(keys.keys_held(), 1u);
    EXPECT_EQ(play({{1, 9, {0x80, note, 64}}}), (Journal{"up " + key, "click " + key})) << c.note;
    EXPECT_EQ(keys.keys_held(), 0u);
  }
}

// Every way a note ends, and messages spread over buffers as MIDI libraries deliver them.
TEST_F(MidiKeyboardTest, ReleasesInEveryFormAndRunningStatus) {
  struct Case {
    const char* name;
    std::vector<Message> messages;
    Journal journal;
  };
  const Journal tap_e{"down E @1", "up E", "click E"};
  const Case cases[] = {
      {"note-off", {{1, 1, {0x90, 64, 90}}, {1, 2, {0x80, 64, 0}}}, tap_e},
      {"velocity 0", {{1, 1, {0x90, 64, 90}}, {1, 2, {0x90, 64, 0}}}, tap_e},
      {"running status, its own message", {{1, 1, {0x90, 64, 90}}, {1, 2, {64, 0}}}, tap_e},
      {"running status, one buffer", {{1, 1, {0x90, 64, 90, 64, 0}}}, tap_e},
      {"split across buffers",
       {{1, 1, {0x90}}, {1, 1, {64}}, {1, 1, {90, 64}}, {1, 2, {0}}},
       tap_e},
      {"clock bytes in between",
       {{1, 1, {0x90, 0xF8, 64, 0xFE, 90}}, {1, 2, {0xF8, 64, 0}}},
       tap_e},
      {"all notes off", {{1, 1, {0x90, 64, 90}}, {1, 2, {0xB0, 123, 0}}}, tap_e},
      {"channel 5 throughout", {{1, 1, {0x94, 64, 90}}, {1, 2, {0x84, 64, 0}}}, tap_e},
      // Not releases: another channel's note-off, another controller, a new status that ends
      // running status (program change), system exclusive in between.
      {"another channel", {{1, 1, {0x90, 64, 90}}, {1, 2, {0x81, 64, 0}}}, {"down E @1"}},
      {"another controller", {{1, 1, {0x90, 64, 90}}, {1, 2, {0xB0, 7, 0}}}, {"down E @1"}},
      {"program change in between",
       {{1, 1, {0x90, 64, 90}}, {1, 2, {0xC0, 5}}, {1, 3, {64, 0}}},
       {"down E @1"}},
      {"system exclusive in between",
       {{1, 1, {0x90, 64, 90}}, {1, 2, {0xF0, 0x7E, 64, 0, 0xF7}}, {1, 3, {64, 0}}},
       {"down E @1"}},
  };
  for (const Case& c : cases) {
    MidiKeyboard fresh;
    keys = std::move(fresh);
    EXPECT_EQ(play(c.messages), c.journal) << c.name;
    keys.close_source(1, runtime);
    backend.run_frame();
    journal.clear();
  }
}

TEST_F(MidiKeyboardTest, AChordHoldsOnePointerPerKey) {
  EXPECT_EQ(play({{1, 1, {0x90, 60, 90, 64, 90, 67, 90}}}),
            (Journal{"down C @1", "down E @1", "down G @1"}));
  EXPECT_EQ(runtime.pointer().pointers_down(), 3u);
  EXPECT_EQ(play({{1, 300, {0x80, 64, 0}}}), (Journal{"up E", "click E"}));
  EXPECT_EQ(runtime.pointer().pointers_down(), 2u);
  EXPECT_EQ(play({{1, 400, {0x90, 60, 0, 67, 0}}}),
            (Journal{"up C", "click C", "up G", "click G"}));
  EXPECT_EQ(runtime.pointer().pointers_down(), 0u);
}

TEST_F(MidiKeyboardTest, NotesThatPressNothingQueueNothing) {
  // A note-off with no note-on, stray data bytes, a key that is not there.
  scene().find("Key F")->set_active(false);
  for (const Message& m : std::vector<Message>{{1, 1, {0x80, 60, 0}},
                                               {1, 1, {0x90, 60, 0}},
                                               {2, 1, {60, 90}},
                                               {1, 1, {0x90, 65, 90}}}) {
    keys.receive(m.source, m.bytes, m.ms * kMs, runtime);
    EXPECT_FALSE(runtime.pointer().has_queued());
  }
  // The F held while its key was away lets go of nothing; once the key is back it plays.
  scene().find("Key F")->set_active(true);
  EXPECT_EQ(play({{1, 2, {0x80, 65, 0}}}), Journal{});
  EXPECT_EQ(play({{1, 3, {0x90, 65, 90}}, {1, 4, {0x80, 65, 0}}}),
            (Journal{"down F @3", "up F", "click F"}));
}

// Several notes of one pitch class: a later one strikes the key again, notes arriving together
// (an octave in a chord, the same note through two bridged MIDI systems) strike it once.
TEST_F(MidiKeyboardTest, NotesOfOnePitchClassShareTheirKey) {
  struct Case {
    const char* name;
    std::vector<Message> messages;
    Journal journal;
  };
  const Case cases[] = {
      {"octave played later",
       {{1, 10, {0x90, 60, 90}},
        {1, 110, {0x90, 72, 90}},
        {1, 160, {0x80, 60, 0}},
        {1, 210, {0x80, 72, 0}}},
       {"down C @10", "up C", "click C", "down C @110", "up C", "click C"}},
      {"octave in a chord",
       {{1, 10, {0x90, 48, 90}},
        {1, 15, {0x90, 60, 90}},
        {1, 160, {0x80, 48, 0}},
        {1, 210, {0x80, 60, 0}}},
       {"down C @10", "up C", "click C"}},
      {"one note through two systems",
       {{1, 10, {0x90, 60, 90}},
        {2, 11, {0x90, 60, 90}},
        {1, 160, {0x80, 60, 0}},
        {2, 161, {0x80, 60, 0}}},
       {"down C @10", "up C", "click C"}},
      {"the same note twice",
       {{1, 10, {0x90, 60, 90}}, {1, 110, {0x90, 60, 90}}},
       {"down C @10", "up C", "click C", "down C @110"}},
  };
  for (const Case& c : cases) {
    MidiKeyboard fresh;
    keys = std::move(fresh);
    EXPECT_EQ(play(c.messages), c.journal) << c.name;
    keys.close_source(1, runtime);
    keys.close_source(2, runtime);
    backend.run_frame();
    journal.clear();
  }
}

TEST_F(MidiKeyboardTest, AClosedSourceLetsGoOfItsNotesAndItsRunningStatus) {
  EXPECT_EQ(play({{1, 1, {0x90, 60, 90}}, {2, 2, {0x90, 62, 90}}}),
            (Journal{"down C @1", "down D @2"}));
  keys.close_source(1, runtime);
  backend.run_frame();
  EXPECT_EQ(std::exchange(journal, {}), (Journal{"up C", "click C"}));
  EXPECT_EQ(keys.keys_held(), 1u);
  // A source that comes back under the same number starts without running status.
  EXPECT_EQ(play({{1, 3, {64, 90}}}), Journal{});
}

}  // namespace
}  // namespace podium
