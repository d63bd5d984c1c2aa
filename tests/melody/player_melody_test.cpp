// The player's own melodies: clean file names, the notes made playable and the settings chosen
// for them, reading a folder, and adding a file to it.
#include "melody/player_melody.h"
#include "tests/support/class_wide_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "melody/exg.h"
#include "melody/melody_error.h"
#include "melody/tier_pace.h"
#include "melody/whole_file.h"
#include "tests/melody/midi_file_writer.h"

namespace podium {
namespace {

namespace fs = std::filesystem;

TEST(CleanMelodyStem, KeepsATitleAndNeverMakesAPath) {
  const std::string long_a(200, 'a');
  std::string long_e;
  for (int k = 0; k < 60; ++k) long_e += "\xC3\xA9";  // é, two bytes each
  const std::map<std::string, std::string> cases{
      {"Ode to Joy", "Ode to Joy"},
      {"../../etc/passwd", "etc passwd"},
      {"a/b\\c", "a b c"},
      {"..", "melody"},
      {"", "melody"},
      {"   ", "melody"},
      {".hidden", "hidden"},
      {"-rf", "rf"},
      {"x\ny\tz\x7f", "x y z"},
      {"Bach: Air? <1>", "Bach Air 1"},
      {"many...dots.", "many.dots"},
      {"Fr\xC3\xA8re Jacques", "Fr\xC3\xA8re Jacques"},
      {"\xFF\xFE bad \xC3", "bad"},
      {long_a, std::string(80, 'a')},
      {long_e, long_e.substr(0, 80)},
  };
  for (const auto& [wanted, clean] : cases) {
    const std::string got = clean_melody_stem(wanted);
    EXPECT_EQ(got, clean) << wanted;
    EXPECT_EQ(got.find('/'), std::string::npos);
    EXPECT_EQ(got.find(".."), std::string::npos);
    EXPECT_LE(got.size(), kMaxMelodyStemBytes);
    EXPECT_NE(got.front(), '.');
  }
}

staff note_at(float start, int number, float duration = 0.2f) {
  staff s;
  s.set_start_time(start);
  s.set_note(number);
  s.set_noteforcteatenote(number);
  s.set_duration(duration);
  return s;
}

// Evenly spaced notes `gap` seconds apart.
std::vector<staff> run_of(int count, float gap, float from = 0) {
  std::vector<staff> notes;
  for (int k = 0; k < count; ++k) notes.push_back(note_at(from + gap * k, 60 + k % 12));
  return notes;
}

// Waits between groups in seconds of play, for the chosen settings.
std::vector<float> play_waits(const std::vector<staff>& notes, const PlayerPace& pace) {
  std::vector<float> waits;
  for (std::size_t k = 1; k < notes.size(); ++k)
    if (notes[k].start_time() != notes[k - 1].start_time())
      waits.push_back((notes[k].start_time() - notes[k - 1].start_time()) * pace.TEMPOxAxis /
                      pace.TEMPO);
  return waits;
}

void expect_playable(const std::vector<staff>& notes, const PlayerPace& pace,
                     const std::string& name) {
  ASSERT_FALSE(notes.empty()) << name;
  EXPECT_EQ(notes.front().start_time(), 0.0f) << name;
  std::size_t run = 1;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    EXPECT_GE(notes[k].note(), 12) << name;
    EXPECT_LE(notes[k].note(), 119) << name;
    EXPECT_EQ(notes[k].noteforcteatenote(), notes[k].note()) << name;
    EXPECT_GT(notes[k].duration(), 0.0f) << name;
    if (k == 0) continue;
    EXPECT_GE(notes[k].start_time(), notes[k - 1].start_time()) << name;
    run = notes[k].start_time() == notes[k - 1].start_time() ? run + 1 : 1;
    EXPECT_LE(run, 3u) << name;
  }
  std::vector<float> waits = play_waits(notes, pace);
  if (waits.empty()) return;
  std::sort(waits.begin(), waits.end());
  const std::size_t n = waits.size();
  const float median = n % 2 ? waits[n / 2] : (waits[n / 2 - 1] + waits[n / 2]) / 2;
  const TierPace rules = tier_pace(pace.tier);
  EXPECT_GE(median, rules.median_wait) << name;
  EXPECT_GE(waits.front(), rules.shortest_wait * 0.999f) << name;
  EXPECT_EQ(pace.TEMPO, tier_strip_speed(pace.tier)) << name;
  EXPECT_EQ(pace.conductor, tier_conductor(pace.tier)) << name;
}

TEST(PreparePlayerNotes, EveryKindOfMelodyMeetsThePaceOfItsTier) {
  struct Case {
    std::string name;
    std::vector<staff> notes;
    MelodyTier tier;
    float slowing;  // TEMPOxAxis over TEMPO
  };
  std::vector<Case> cases{
      {"slow", run_of(20, 1.0f), MelodyTier::Low, 1.0f},
      {"moderate", run_of(20, 0.5f), MelodyTier::Middle, 1.0f},
      {"lively", run_of(20, 0.35f), MelodyTier::Hard, 1.0f},
      {"a fast run is slowed", run_of(40, 0.1f), MelodyTier::Hard, 3.0f},
      {"late start", run_of(10, 0.7f, 12.0f), MelodyTier::Low, 1.0f},
  };
  // Grace notes 60 ms before a beat of a lively tune join the beat's group.
  std::vector<staff> graces = run_of(30, 0.4f);
  for (int k = 1; k < 30; k += 3) graces.push_back(note_at(0.4f * k - 0.06f, 50));
  cases.push_back({"grace notes", graces, MelodyTier::Hard, 1.0f});
  for (Case& c : cases) {
    const PlayerPace pace = prepare_player_notes(c.notes);
    EXPECT_EQ(pace.tier, c.tier) << c.name;
    EXPECT_NEAR(pace.TEMPOxAxis / pace.TEMPO, c.slowing, 0.01f) << c.name;
    expect_playable(c.notes, pace, c.name);
  }
}

TEST(PreparePlayerNotes, FoldsOctavesKeepsThreeHighestAndJoinsLooseChords) {
  std::vector<staff> notes{
      // Starts given out of order.
      note_at(1.0f, 64),
      // Five notes at once, one of them twice: the three highest distinct stay.
      note_at(0.0f, 48),
      note_at(0.0f, 60),
      note_at(0.0f, 67),
      note_at(0.0f, 72),
      note_at(0.0f, 72),
      note_at(0.0f, 76),
      // A chord played loosely, 10 ms between its notes, with notes beyond the keyboard.
      note_at(2.0f, 0),
      note_at(2.01f, 127),
      note_at(2.02f, 125),
      note_at(3.0f, 62),
  };
  const PlayerPace pace = prepare_player_notes(notes);
  std::vector<std::pair<float, int>> got;
  for (const staff& s : notes) got.emplace_back(s.start_time(), s.note());
  const std::vector<std::pair<float, int>> want{{0.0f, 76},  {0.0f, 72},  {0.0f, 67}, {1.0f, 64},
                                                {2.0f, 115}, {2.0f, 113}, {2.0f, 12}, {3.0f, 62}};
  EXPECT_EQ(got, want);
  expect_playable(notes, pace, "chords");
}

class MelodyFolder : public testing::FreshClassWideState<> {
 protected:
  MelodyFolder()
      : dir_(fs::temp_directory_path() / ("podium-player-melody-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~MelodyFolder() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  const fs::path& dir() const { return dir_; }

  static std::string tune() {
    Track track;
    for (int k = 0; k < 16; ++k) track.note(0, 60 + (k * 5) % 12, 480);
    return midi_file(0, 480, {track});
  }

 private:
  fs::path dir_;
};

TEST_F(MelodyFolder, ListsMelodyFilesInReadingOrderAndSaysWhyOneCannotPlay) {
  write("b tune.mid", tune());
  write("A tune.MIDI", tune());
  write("c notes.txt", "480 1 120 4\n0 On ch=1 n=60 v=80\n480 Off ch=1 n=60 v=0\n");
  write("broken.mid", "RIFF");
  write("empty.txt", "480 1 120 4\n");
  write("bad header.txt", "x y z w\n");
  write("zero.mid", "");
  write("zero.txt", "");
  write(".hidden.mid", tune());
  write("cover.png", "PNG");
  fs::create_directories(dir() / "folder.mid");
  ::mkfifo((dir() / "pipe.mid").c_str(), 0600);  // never opened blocking
  const fs::path big = write("big.mid", "MThd");
  fs::resize_file(big, kMaxMelodyFileBytes + 1);

  exg::midi_list = {note_at(0.5f, 70)};
  exg::bpm = 99;
  const std::vector<PlayerMelody> melodies = list_player_melodies(dir());
  // Reading a folder leaves the loaded melody alone.
  ASSERT_EQ(exg::midi_list.size(), 1u);
  EXPECT_EQ(exg::midi_list[0].note(), 70);
  EXPECT_EQ(exg::bpm, 99);

  std::vector<std::string> names;
  std::map<std::string, std::string> problems;
  for (const PlayerMelody& m : melodies) {
    names.push_back(m.file_name);
    problems[m.file_name] = m.problem;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A tune.MIDI", "b tune.mid", "bad header.txt",
                                             "big.mid", "broken.mid", "c notes.txt", "empty.txt",
                                             "zero.mid", "zero.txt"}));
  EXPECT_EQ(problems["A tune.MIDI"], "");
  EXPECT_EQ(problems["c notes.txt"], "");
  EXPECT_EQ(problems["broken.mid"], "MIDI header at byte 4: the file does not start with \"MThd\"");
  EXPECT_EQ(problems["empty.txt"], "it holds no notes");
  EXPECT_EQ(problems["zero.mid"], "the file is empty");
  EXPECT_EQ(problems["zero.txt"], "the file is empty");
  EXPECT_EQ(problems["big.mid"], "the file is larger than the 4 MiB limit (4194305 bytes)");
  EXPECT_NE(problems["bad header.txt"].find("line 1"), std::string::npos);

  const PlayerMelody& first = melodies[0];
  EXPECT_EQ(first.title, "A tune");
  EXPECT_EQ(first.groups, 16u);
  EXPECT_NEAR(first.seconds, 7.5f, 0.01f);  // fifteen waits of half a second
  EXPECT_EQ(melody_length_text(75.4f), "1:15");
  EXPECT_EQ(melody_length_text(0), "0:00");
  EXPECT_TRUE(list_player_melodies(dir() / "absent").empty());
}

TEST_F(MelodyFolder, AddingCopiesAPlayableTextUnderACleanNameAndNeverReplaces) {
  Track drums;
  for (int k = 0; k < 40; ++k) drums.note(0, 36, 120, 9);
  Track melody;
  for (int k = 0; k < 10; ++k) melody.note(0, 67 + k % 3, 480);
  Track bass;
  for (int k = 0; k < 5; ++k) bass.note(0, 40, 960);
  const fs::path source = write("source song.mid", midi_file(1, 480, {drums, melody, bass}));
  const fs::path folder = dir() / "new" / "melodies";

  const PlayerMelody added = add_player_melody(source, folder, "My/../Song", MidiTracks::melody());
  EXPECT_EQ(added.path, folder / "My . Song.txt");
  EXPECT_EQ(added.file_name, "My . Song.txt");
  EXPECT_EQ(added.groups, 10u);
  const PlayerMelody again = add_player_melody(source, folder, "My/../Song", MidiTracks::track(3));
  EXPECT_EQ(again.file_name, "My . Song 2.txt");
  EXPECT_EQ(again.groups, 5u);
  const PlayerMelody named = add_player_melody(source, folder, "", MidiTracks::melody());
  EXPECT_EQ(named.file_name, "source song.txt");

  // What is in the folder plays as it was added.
  const PlayerMelody read = load_player_melody(folder / "My . Song.txt");
  EXPECT_TRUE(read.playable());
  EXPECT_EQ(read.notes, added.notes);
  EXPECT_EQ(read.TEMPOxAxis, added.TEMPOxAxis);

  // A file that cannot be played is refused and leaves nothing behind.
  const fs::path broken = write("broken.mid", "MThd");
  EXPECT_THROW(add_player_melody(broken, folder, "", MidiTracks::melody()), MelodyError);
  EXPECT_THROW(add_player_melody(dir() / "absent.mid", folder, "", MidiTracks::melody()),
               MelodyError);
  EXPECT_THROW(add_player_melody(folder / "My . Song.txt", folder, "", MidiTracks::track(1)),
               MelodyError);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files,
            (std::vector<std::string>{"My . Song 2.txt", "My . Song.txt", "source song.txt"}));
}

}  // namespace
}  // namespace podium
