#include "app/play_command.h"

#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/bots/play_session.h"
#include "app/paths.h"

namespace podium {

namespace {

// One day of simulated time: far beyond the longest melody, and a bound on a run's length.
constexpr double kMaxSimulatedSeconds = 86400;

struct PlayArguments {
  bool headless = false;
  PlayOptions options;
  std::string prefs;
  std::string assets;
};

}  // namespace

void add_play_command(CLI::App& app) {
  add_play_command(app, std::cout);
}

void add_play_command(CLI::App& app, std::ostream& out) {
  auto args = std::make_shared<PlayArguments>();
  CLI::App* play = app.add_subcommand("play", "Play one performance with a bot, without a window");
  play->add_flag("--headless", args->headless, "Run without a window (required for now)")
      ->required();
  CLI::Option* melody =
      play->add_option("--melody", args->options.melody, "Melody slot 0 to 11, or its exact title");
  CLI::Option* melody_file = play->add_option(
      "--melody-file", args->options.melody_file,
      "A melody file of your own (.mid, .midi or note-event .txt), played from its folder");
  melody->excludes(melody_file);
  melody_file->excludes(melody);
  play->add_option("--instrument", args->options.instrument, "piano, harpsichord or organ")
      ->required();
  play->add_option("--bot", args->options.bot,
                   "perfect, idle, random:SEED or reaction:SECONDS[:JITTER:SEED]")
      ->required();
  play->add_option("--prefs", args->prefs,
                   "Preference file (default: none, so a bot never marks the player's progress)");
  play->add_option("--assets", args->assets, "Folder of the game's assets");
  play->add_option("--max-seconds", args->options.max_seconds,
                   "Simulated seconds before giving up with result \"none\" (above 0, at most "
                   "one day)")
      ->check(CLI::Validator(
          [](const std::string& text) -> std::string {
            double seconds = 0;
            // Written so that NaN fails as well.
            if (CLI::detail::lexical_cast(text, seconds) && seconds > 0 &&
                seconds <= kMaxSimulatedSeconds)
              return "";
            return "needs a number of seconds above 0 and at most " +
                   std::to_string(static_cast<int>(kMaxSimulatedSeconds)) + ", not " + text;
          },
          "SECONDS"));
  play->callback([args, melody, melody_file, &out] {
    if (melody->count() == 0 && melody_file->count() == 0)
      throw CLI::RequiredError("--melody or --melody-file");
    PlayOptions options = args->options;
    // Without a file the run keeps its preferences in memory.
    options.preferences_file = std::filesystem::path(args->prefs);
    options.asset_roots = paths::asset_roots(
        args->assets.empty() ? std::nullopt : std::optional<std::filesystem::path>(args->assets));
    if (const auto missing = paths::missing_assets(options.asset_roots))
      throw CLI::ValidationError("--assets", *missing);
    PlayReport report;
    try {
      report = play_headless(options);
    } catch (const std::invalid_argument& e) {
      throw CLI::ValidationError("play", e.what());
    }
    out << report.to_json() << std::endl;
    // A performance whose preferences could not be saved did not do all that was asked.
    if (!report.error.empty() || !report.prefs_saved) throw CLI::RuntimeError(1);
  });
}

}  // namespace podium
