#include "app/play_command.h"

#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/bots/play_session.h"
#include "app/paths.h"

namespace podium {

namespace {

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
  play->add_option("--melody", args->options.melody, "Melody slot 0 to 11, or its exact title")
      ->required();
  play->add_option("--instrument", args->options.instrument, "piano, harpsichord or organ")
      ->required();
  play->add_option("--bot", args->options.bot, "perfect, idle or random:SEED")->required();
  play->add_option("--prefs", args->prefs,
                   "Preference file (default: none, so a bot never marks the player's progress)");
  play->add_option("--assets", args->assets, "Folder of the game's assets");
  play->add_option("--max-seconds", args->options.max_seconds,
                   "Simulated seconds before giving up with result \"none\"");
  play->callback([args, &out] {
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
    if (!report.error.empty()) throw CLI::RuntimeError(1);
  });
}

}  // namespace podium
