// Whole performances through `podium play --headless`: the command line, the game screen, the
// bots' pointer input, and the preference file they leave behind.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/bots/play_session.h"
#include "app/paths.h"
#include "app/play_command.h"
#include "melody/melody_catalogue.h"
#include "menus/game_screen.h"
#include "platform/headless/headless_backend.h"
#include "tests/e2e/play_summary.h"

namespace podium {
namespace {

class PrefsFile {
 public:
  explicit PrefsFile(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("podium_e2e_" + name + "_" + std::to_string(::getpid()) + ".prefs")) {
    std::filesystem::remove(path_);
  }
  ~PrefsFile() { std::filesystem::remove(path_); }
  std::string str() const { return path_.string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs `podium play` as the command line would and returns what it printed.
std::string run_play(std::vector<std::string> arguments) {
  std::ostringstream out;
  CLI::App app{"podium", "podium"};
  add_play_command(app, out);
  // The game's own data unless the case names a folder of its own.
  if (std::find(arguments.begin(), arguments.end(), "--assets") == arguments.end())
    arguments.insert(arguments.begin(), {"--assets", PODIUM_TEST_DATA_DIR});
  arguments.insert(arguments.begin(), "play");
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  app.parse(reversed);
  return out.str();
}

std::string play(const std::string& melody, const std::string& instrument, const std::string& bot,
                 const PrefsFile& prefs) {
  return run_play({"--headless", "--melody", melody, "--instrument", instrument, "--bot", bot,
                   "--prefs", prefs.str()});
}

bool one_of(const std::string& value, std::initializer_list<const char*> choices) {
  return std::find(choices.begin(), choices.end(), value) != choices.end();
}

// One instrument per case, so that the three run side by side.
class PerfectBot : public ::testing::TestWithParam<std::string> {};

TEST_P(PerfectBot, WinsEveryMelodyWithNoMissAndMarksIt) {
  {
    const std::string instrument = GetParam();
    const PrefsFile prefs("perfect_" + instrument);
    for (const MelodyRow& row : melody_catalogue()) {
      const std::string json = play(std::to_string(row.slot), instrument, "perfect", prefs);
      SCOPED_TRACE(json);
      EXPECT_EQ(field(json, "melody"), row.title);
      expect_clean_win(json);
      EXPECT_EQ(field(json, "completion_stored"), "true");
    }
    // A second start-up with the same file shows every completion mark.
    RuntimeOptions options;
    options.preferences_file = prefs.path();
    options.asset_roots = paths::asset_roots(PODIUM_TEST_DATA_DIR);
    Runtime runtime(std::move(options));
    HeadlessBackend backend(runtime);
    MainScript& game = build_game_screen(runtime);
    backend.run_frame();
    for (const MelodyRow& row : melody_catalogue())
      EXPECT_TRUE(
          game.SelectedMelodies.at(static_cast<std::size_t>(row.slot))->child(3).active_self())
          << row.title;
  }
}

INSTANTIATE_TEST_SUITE_P(Instruments, PerfectBot,
                         ::testing::Values("piano", "harpsichord", "organ"));

// One tier per case, side by side.
class IdleBot : public ::testing::TestWithParam<MelodyTier> {};

TEST_P(IdleBot, LosesEveryMelodyAfterTwentyMisses) {
  for (const MelodyRow& row : melody_catalogue()) {
    if (row.tier != GetParam()) continue;
    const PrefsFile prefs("idle_" + std::string(melody_tier_name(row.tier)));
    const std::string json = play(std::string(row.title), "piano", "idle", prefs);
    SCOPED_TRACE(json);
    EXPECT_EQ(field(json, "result"), "Lose!");
    EXPECT_EQ(field(json, "misses"), "20");
    EXPECT_EQ(field(json, "wrong_presses"), "0");
    EXPECT_EQ(field(json, "completion_stored"), "false");
    EXPECT_EQ(field(json, "faults"), "0");
  }
}

INSTANTIATE_TEST_SUITE_P(Tiers, IdleBot,
                         ::testing::Values(MelodyTier::Low, MelodyTier::Middle, MelodyTier::Hard),
                         [](const auto& info) {
                           return std::string(melody_tier_name(info.param));
                         });

// A player who presses each lit key a moment after it lights wins every melody with no miss.
// One case per reaction, instrument and tier, so that they run side by side.
class ReactionBot
    : public ::testing::TestWithParam<std::tuple<const char*, const char*, MelodyTier>> {};

TEST_P(ReactionBot, WinsEveryMelodyWithNoMissAndNoWrongPress) {
  const auto& [bot, instrument, tier] = GetParam();
  const PrefsFile prefs("reaction");
  for (const MelodyRow& row : melody_catalogue()) {
    if (row.tier != tier) continue;
    const std::string json = play(std::to_string(row.slot), instrument, bot, prefs);
    SCOPED_TRACE(json);
    expect_clean_win(json);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, ReactionBot,
    ::testing::Combine(::testing::Values("reaction:0.1", "reaction:0.2", "reaction:0.15:0.1:7"),
                       ::testing::Values("piano", "harpsichord", "organ"),
                       ::testing::Values(MelodyTier::Low, MelodyTier::Middle, MelodyTier::Hard)),
    [](const auto& info) {
      std::string bot = std::get<0>(info.param);
      for (char& c : bot)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return bot + "_" + std::get<1>(info.param) + "_" +
             std::string(melody_tier_name(std::get<2>(info.param)));
    });

// Note-event files the parser reads but whose notes break the usual order: every group is
// judged once and the performance ends, under the idle and the perfect bot, with no fault.
class OddMelodyFile : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

std::string odd_melody(const std::string& name) {
  std::string text = "480 1 120 4\n";
  auto note = [&](int tick, int n) {
    text += std::to_string(tick) + " On ch=1 n=" + std::to_string(n) + " v=90\n";
    text += std::to_string(tick + 240) + " Off ch=1 n=" + std::to_string(n) + " v=0\n";
  };
  if (name == "five_note_chord") {
    for (int n : {60, 62, 64, 65, 67}) note(480, n);
    note(1440, 69);
  } else if (name == "groups_ten_microseconds_apart") {
    // At 120 beats of 48000 ticks a minute, one tick is about 10 microseconds.
    text = "48000 1 120 4\n";
    for (int tick : {48000, 48001, 96000}) {
      text += std::to_string(tick) + " On ch=1 n=64 v=90\n";
      text += std::to_string(tick) + " Off ch=1 n=64 v=0\n";
    }
  } else {  // start times going back
    for (int tick : {1920, 960, 2880, 0, 480}) note(tick, 60 + tick / 480);
  }
  return text;
}

TEST_P(OddMelodyFile, EndsWithAResult) {
  const auto& [melody, bot] = GetParam();
  const std::filesystem::path assets =
      std::filesystem::temp_directory_path() /
      ("podium_e2e_odd_" + std::string(melody) + "_" + bot + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets / "midi");
  const MelodyRow& row = melody_by_slot(0);
  {
    std::ofstream file(assets / "midi" / (std::string(row.title) + ".txt"));
    file << odd_melody(melody);
  }
  const PrefsFile prefs("odd");
  const std::string json =
      run_play({"--headless", "--melody", "0", "--instrument", "piano", "--bot", bot, "--prefs",
                prefs.str(), "--assets", assets.string(), "--max-seconds", "120"});
  std::filesystem::remove_all(assets);
  SCOPED_TRACE(json);
  EXPECT_TRUE(one_of(field(json, "result"), {"Win!", "Lose!"}));
  EXPECT_EQ(field(json, "faults"), "0");
  EXPECT_EQ(std::stoi(field(json, "hits")) + std::stoi(field(json, "misses")),
            std::stoi(field(json, "groups")));
}

INSTANTIATE_TEST_SUITE_P(Files, OddMelodyFile,
                         ::testing::Combine(::testing::Values("five_note_chord",
                                                              "groups_ten_microseconds_apart",
                                                              "start_times_going_back"),
                                            ::testing::Values("idle", "perfect")),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param);
                         });

// A melody file that cannot be read: the message quotes at most a short excerpt, escaped,
// whatever the file holds, so the panel can show it and the summary stays valid JSON.
TEST(HeadlessPlay, ABrokenMelodysMessageIsShortAndPrintable) {
  const std::filesystem::path assets =
      std::filesystem::temp_directory_path() / ("podium_e2e_broken_" + std::to_string(::getpid()));
  const std::string binary_header("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe 1 2 3\n", 24);
  const std::string long_line =
      "480 1 120 4\n0 On ch=1 n=6" + std::string(3'000'000, '0') + " v=90\n480 Off ch=1 n=60 v=0\n";
  const std::string too_large = "480 1 120 4\n" + std::string(5'000'000, ' ') + "\n";
  for (const std::string* text : {&binary_header, &long_line, &too_large}) {
    std::filesystem::create_directories(assets / "midi");
    {
      std::ofstream file(assets / "midi" / (std::string(melody_by_slot(0).title) + ".txt"),
                         std::ios::binary);
      file << *text;
    }
    std::ostringstream out;
    CLI::App app{"podium", "podium"};
    add_play_command(app, out);
    std::vector<std::string> arguments = {"play",         "--headless", "--melody", "0",
                                          "--bot",        "idle",       "--assets", assets.string(),
                                          "--instrument", "piano"};
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    EXPECT_THROW(app.parse(reversed), CLI::RuntimeError) << "no performance, exit status 1";
    std::filesystem::remove_all(assets);
    const std::string json = out.str();
    SCOPED_TRACE(json.substr(0, 400));
    const std::string error = field(json, "error");
    EXPECT_NE(error.find("cannot be played"), std::string::npos);
    if (text == &too_large) {
      EXPECT_NE(error.find("larger than"), std::string::npos) << "not \"missing\": too large";
    }
    EXPECT_LT(json.size(), 600u);
    for (const char c : json)
      EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "byte " << static_cast<int>(c);
  }
}

TEST(HeadlessPlay, RandomBotFinishesWithoutAFault) {
  for (const char* seed : {"random:1", "random:7", "random:2024"}) {
    const PrefsFile prefs("random");
    const std::string json = play("10", "organ", seed, prefs);
    SCOPED_TRACE(json);
    EXPECT_TRUE(one_of(field(json, "result"), {"Win!", "Lose!", "none"}));
    EXPECT_EQ(field(json, "bot"), seed);
    EXPECT_EQ(field(json, "faults"), "0");
    // It reaches the pause panel's replay too: the counts are then the last performance's.
    const int hits = std::stoi(field(json, "hits"));
    const int misses = std::stoi(field(json, "misses"));
    EXPECT_GE(hits, 0);
    EXPECT_GE(misses, 0);
    EXPECT_LE(hits + misses, std::stoi(field(json, "groups")));
  }
}

// Progress that cannot be kept is reported, never passed off as stored.
TEST(HeadlessPlay, PreferencesThatCannotBeSavedAreReportedAndFailTheRun) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("podium_e2e_folder_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ostringstream out;
  CLI::App app{"podium", "podium"};
  add_play_command(app, out);
  std::vector<std::string> arguments{"play",         "--assets", PODIUM_TEST_DATA_DIR,
                                     "--headless",   "--melody", "0",
                                     "--instrument", "piano",    "--bot",
                                     "perfect",      "--prefs",  folder.string()};
  std::reverse(arguments.begin(), arguments.end());
  try {
    app.parse(arguments);
    ADD_FAILURE() << "the run must fail";
  } catch (const CLI::RuntimeError& e) {
    EXPECT_NE(e.get_exit_code(), 0);
  }
  const std::string json = out.str();
  SCOPED_TRACE(json);
  EXPECT_EQ(field(json, "result"), "Win!");
  EXPECT_EQ(field(json, "prefs_saved"), "false");
  EXPECT_EQ(field(json, "completion_stored"), "false");
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << "left alone";
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);

  const PrefsFile prefs("saved");
  EXPECT_EQ(field(play("0", "piano", "idle", prefs), "prefs_saved"), "true");
}

TEST(HeadlessPlay, MaxSecondsMustBeAPositiveNumberOfAtMostADay) {
  for (const char* bad : {"-1", "0", "nan", "inf", "1e9", "abc", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(run_play({"--headless", "--melody", "0", "--instrument", "piano", "--bot", "idle",
                           "--max-seconds", bad}),
                 CLI::ValidationError);
  }
  const std::string json = run_play({"--headless", "--melody", "0", "--instrument", "piano",
                                     "--bot", "idle", "--max-seconds", "2.5"});
  EXPECT_EQ(field(json, "result"), "none");
  EXPECT_EQ(field(json, "sim_seconds").substr(0, 3), "2.5");
}

TEST(HeadlessPlay, PrintsTheAgreedFieldsOnOneLine) {
  const PrefsFile prefs("fields");
  const std::string out = play("Spring - Mirrasco", "harpsichord", "idle", prefs);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.find('\n'), out.size() - 1);
  for (const char* name :
       {"melody", "instrument", "bot", "result", "groups", "hits", "misses", "wrong_presses",
        "fixed_steps", "sim_seconds", "wall_seconds", "faults", "prefs_saved"})
    EXPECT_EQ(field(out, name).find("<missing"), std::string::npos) << name;
  EXPECT_EQ(field(out, "instrument"), "harpsichord");
}

TEST(HeadlessPlay, SummaryLineStaysJsonWhateverItsTextsHold) {
  PlayReport report;
  report.melody = "Say \"Win!\" \\ then\ttab";
  report.error = "line\nbreak, bell \a and a broken byte \xff";
  report.sim_seconds = 0.1 + 0.2;
  const std::string line = report.to_json();
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
  EXPECT_EQ(field(line, "melody"), report.melody);
  EXPECT_EQ(field(line, "error"), "line\nbreak, bell \a and a broken byte \xef\xbf\xbd")
      << "the broken byte becomes U+FFFD";
  EXPECT_EQ(field(line, "sim_seconds"), "0.3");
  EXPECT_EQ(field(PlayReport{}.to_json(), "error"), "<missing error>") << "no error, no field";
}

TEST(HeadlessPlay, RejectsUnknownMelodyInstrumentAndBot) {
  const PrefsFile prefs("reject");
  EXPECT_THROW(play("12", "piano", "perfect", prefs), CLI::ValidationError);
  EXPECT_THROW(play("No Such Melody", "piano", "perfect", prefs), CLI::ValidationError);
  EXPECT_THROW(play("0", "banjo", "perfect", prefs), CLI::ValidationError);
  EXPECT_THROW(play("0", "piano", "random:x", prefs), CLI::ValidationError);
  for (const char* bot : {"reaction:", "reaction:x", "reaction:-0.1", "reaction:0.1:0.1",
                          "reaction:0.1:0.1:", "reaction:0.1:-1:3", "reaction:nan", "reaction:inf"})
    EXPECT_THROW(play("0", "piano", bot, prefs), CLI::ValidationError) << bot;
  EXPECT_THROW(run_play({"--melody", "0", "--instrument", "piano", "--bot", "idle"}),
               CLI::RequiredError);
}

}  // namespace
}  // namespace podium
