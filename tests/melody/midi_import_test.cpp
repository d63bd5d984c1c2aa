#include "melody/midi_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "melody/exg.h"
#include "melody/melody_check.h"
#include "melody/melody_error.h"
#include "melody/note_event_parser.h"
#include "tests/melody/midi_file_writer.h"

namespace podium {
namespace {

struct Note {
  int note;
  double start;
  double duration;
};

// Reads the imported text back with the game's parser: notes by start time, then number.
std::vector<Note> read_back(const std::string& text) {
  std::int32_t clock = 0;
  float ratio = 0.0f;
  parse_note_events(text, "imported", clock, ratio);
  std::vector<Note> notes;
  for (const staff& s : exg::midi_list) notes.push_back({s.note(), s.start_time(), s.duration()});
  std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
    return std::tie(a.start, a.note) < std::tie(b.start, b.note);
  });
  return notes;
}

void expect_notes(const std::vector<Note>& got, const std::vector<Note>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_EQ(got[k].note, want[k].note) << k;
    EXPECT_NEAR(got[k].start, want[k].start, 0.001) << k;
    EXPECT_NEAR(got[k].duration, want[k].duration, 0.001) << k;
  }
}

// Three tracks: tempo map (120 then 240 beats per minute from beat 2, a time signature),
// a melody in running status ending its notes with zero-velocity note-ons, and a chord on
// another channel ended by note-offs, with a system-exclusive and a text event between.
std::string sample_file() {
  Track conductor;
  conductor.tempo(0, 500000).event(0, {0xFF, 0x58, 0x04, 3, 2, 24, 8}).tempo(960, 250000);
  Track melody;
  melody.event(0, {0x90, 60, 90})
      .event(480, {60, 0})
      .event(0, {62, 80})
      .event(480, {62, 0})
      .event(0, {64, 70})
      .event(480, {64, 0});
  Track chord;
  chord.event(0, {0xF0, 0x03, 0x7E, 0x09, 0xF7})
      .event(1440, {0x91, 67, 60})
      .event(0, {71, 60})
      .event(0, {0xFF, 0x01, 0x02, 'h', 'i'})
      .event(0, {0x91, 74, 60})
      .event(480, {0x81, 67, 0})
      .event(0, {71, 0})
      .event(0, {74, 64});
  return midi_file(1, 480, {conductor, melody, chord});
}

TEST(MidiImport, KeepsNotesStartsAndLengthsInSeconds) {
  const std::string text = import_midi(sample_file(), "sample.mid");
  expect_notes(read_back(text), {{60, 0.0, 0.5},
                                 {62, 0.5, 0.5},
                                 {64, 1.0, 0.25},
                                 {67, 1.25, 0.25},
                                 {71, 1.25, 0.25},
                                 {74, 1.25, 0.25}});
  // The header: the starting tempo, a fine multiple of the division, the time signature.
  EXPECT_EQ(text.substr(0, text.find('\n')), "2400 1 120 3");
}

TEST(MidiImport, GivesATextThatCheckAcceptsWithoutWarnings) {
  const std::string text = import_midi(sample_file(), "sample.mid");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(check_note_event_text(text, "imported", out, err), 0);
  EXPECT_EQ(err.str(), "");
}

TEST(MidiImport, WritesChannelsFromOneAndVelocities) {
  const std::string text = import_midi(sample_file(), "sample.mid");
  EXPECT_NE(text.find("\n0 On ch=1 n=60 v=90\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" On ch=2 n=67 v=60\n"), std::string::npos) << text;
}

TEST(MidiImport, FormatZeroAndFrameTiming) {
  Track all;
  all.event(0, {0x90, 72, 100})
      .event(25, {0x80, 72, 0})
      .event(25, {0x90, 74, 100})
      .event(50, {0x90, 74, 0});
  // 25 frames per second, 4 ticks per frame: 100 ticks per second.
  const std::string file = midi_file(0, 0xE704, {all});
  expect_notes(read_back(import_midi(file, "frames.mid")), {{72, 0.0, 0.25}, {74, 0.5, 0.5}});
}

TEST(MidiImport, TempoChangesBetweenNotesAndOddTempos) {
  Track conductor;
  conductor.tempo(0, 654321).tempo(100, 333333).tempo(1000, 1234567);
  Track notes;
  double expected_start = 0.0;
  std::vector<Note> want;
  // Notes every 77 ticks, 60 ticks long, across the three tempos (96 ticks per beat).
  const auto seconds = [](int tick) {
    double s = 0.0;
    for (int t = 0; t < tick; ++t) s += (t < 100 ? 654321 : t < 1100 ? 333333 : 1234567) / 96e6;
    return s;
  };
  int tick = 0;
  for (int k = 0; k < 30; ++k) {
    notes.event(k == 0 ? 0 : 17, {0x90, 40 + k, 50}).event(60, {0x80, 40 + k, 0});
    expected_start = seconds(tick);
    want.push_back({40 + k, expected_start, seconds(tick + 60) - expected_start});
    tick += 77;
  }
  expect_notes(read_back(import_midi(midi_file(1, 96, {conductor, notes}), "tempo.mid")), want);
}

TEST(MidiImport, ANoteOfOneNumberCutsTheEarlierShort) {
  Track a;
  a.event(0, {0x90, 60, 90}).event(480, {0x90, 60, 0});
  Track b;
  b.event(240, {0x92, 60, 90}).event(480, {0x82, 60, 0});
  const std::string text = import_midi(midi_file(1, 480, {a, b}), "overlap.mid");
  expect_notes(read_back(text), {{60, 0.0, 0.25}, {60, 0.25, 0.5}});
}

TEST(MidiImport, ANoteStillSoundingEndsWithItsTrack) {
  Track a;
  a.event(0, {0x90, 60, 90}).event(960, {0xB0, 7, 100});
  expect_notes(read_back(import_midi(midi_file(0, 480, {a}), "open.mid")), {{60, 0.0, 1.0}});
}

TEST(MidiImport, BrokenFilesGiveClearErrors) {
  struct Case {
    std::string bytes;
    const char* problem;
  };
  Track bad_running;
  bad_running.event(0, {60, 90});
  Track bad_status;
  bad_status.event(0, {0xF3, 1});
  const Case cases[] = {
      {"RIFF....", "MIDI header at byte 4: the file does not start with \"MThd\""},
      {"", "MIDI header at byte 0: the file is truncated"},
      {midi_file(2, 480, {}), "MIDI header at byte 14: format 2 is not supported (only 0 and 1)"},
      {midi_file(0, 0, {}), "MIDI header at byte 14: the division is 0 ticks per beat"},
      {midi_file(0, 480, {bad_running}),
       "track 1 at byte 23: data byte 0x3C with no status before it"},
      {midi_file(0, 480, {bad_status}),
       "track 1 at byte 23: status byte 0xF3 cannot stand in a MIDI file"},
  };
  for (const Case& c : cases) {
    try {
      import_midi(c.bytes, "bad.mid");
      ADD_FAILURE() << "no error for " << c.problem;
    } catch (const MelodyError& error) {
      EXPECT_EQ(error.resource(), "bad.mid");
      EXPECT_EQ(error.line(), 0u);
      EXPECT_EQ(error.problem(), c.problem);
    }
  }
}

TEST(MidiImport, EveryTruncationIsAnError) {
  const std::string file = sample_file();
  for (std::size_t size = 0; size < file.size(); ++size) {
    EXPECT_THROW(import_midi(file.substr(0, size), "cut.mid"), MelodyError) << size;
  }
}

TEST(MidiImport, CorruptedBytesNeverCrash) {
  const std::string file = sample_file();
  std::mt19937 random(5);
  int errors = 0;
  for (int k = 0; k < 3000; ++k) {
    std::string bytes = file;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) {
      bytes[random() % bytes.size()] = static_cast<char>(random() & 0xFF);
    }
    try {
      const std::string text = import_midi(bytes, "noise.mid");
      std::int32_t clock = 0;
      float ratio = 0.0f;
      parse_note_events(text, "noise", clock, ratio);  // what it writes always reads back
    } catch (const MelodyError&) {
      ++errors;
    }
  }
  EXPECT_GT(errors, 0);
}

// A drum track with the most notes of all, a bass line and a tune: the melody choice takes the
// track with the most notes off the drum channel, and leaves out its drum notes too.
TEST(MidiImport, ChoosesTheMelodyTrackOrANumberedOne) {
  Track tempo;
  tempo.tempo(0, 500000);
  Track drums;
  for (int k = 0; k < 12; ++k) drums.note(0, 36, 240, 9);
  Track bass;
  bass.note(0, 40, 960).note(0, 43, 960);
  Track tune;
  tune.note(0, 72, 480).note(0, 74, 480).note(0, 38, 480, 9).note(0, 76, 480);
  const std::string file = midi_file(1, 480, {tempo, drums, bass, tune});

  expect_notes(read_back(import_midi(file, "band.mid", MidiTracks::melody())),
               {{72, 0.0, 0.5}, {74, 0.5, 0.5}, {76, 1.5, 0.5}});
  expect_notes(read_back(import_midi(file, "band.mid", MidiTracks::track(3))),
               {{40, 0.0, 1.0}, {43, 1.0, 1.0}});
  EXPECT_EQ(read_back(import_midi(file, "band.mid")).size(), 12u + 2u + 4u);

  try {
    import_midi(file, "band.mid", MidiTracks::track(5));
    ADD_FAILURE() << "no error for a missing track";
  } catch (const MelodyError& error) {
    EXPECT_EQ(error.problem(), "there is no track 5 (the file has 4)");
  }
  try {
    import_midi(midi_file(1, 480, {tempo, drums}), "drums.mid", MidiTracks::melody());
    ADD_FAILURE() << "no error for drums alone";
  } catch (const MelodyError& error) {
    EXPECT_EQ(error.problem(), "no track holds notes off the drums");
  }
}

TEST(MidiImport, ReadsAFileFromDisk) {
  std::ostringstream out;
  EXPECT_THROW(import_midi_file("/nonexistent/podium.mid", out), MelodyError);
}

}  // namespace
}  // namespace podium
