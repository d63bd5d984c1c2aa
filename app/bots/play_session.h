#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace podium {

struct PlayOptions {
  std::string melody;                      // a slot 0 to 11 or an exact title
  std::filesystem::path melody_file;       // or a player's melody file (.mid, .midi, .txt)
  std::string instrument;                  // "piano", "harpsichord" or "organ"
  std::string bot;                         // "perfect", "idle", "random:SEED" or "reaction:..."
  std::filesystem::path preferences_file;  // empty: in memory only
  std::vector<std::filesystem::path> asset_roots;
  double max_seconds = 1800;  // simulated seconds before giving up with result "none"
};

struct PlayReport {
  std::string melody;
  std::string instrument;
  std::string bot;
  std::string result = "none";  // "Win!", "Lose!" or "none"
  std::int64_t groups = 0;
  std::int64_t hits = 0;
  std::int64_t misses = 0;
  std::int64_t wrong_presses = 0;
  std::uint64_t fixed_steps = 0;
  double sim_seconds = 0;
  double wall_seconds = 0;
  // The melody's completion flag reads 1 at the end, and nothing failed to save.
  bool completion_stored = false;
  // False when a preference file was given and the changes could not be written to it (the
  // file was refused, or a save failed); a run without a file keeps them in memory as asked.
  bool prefs_saved = true;
  std::int64_t faults = 0;  // faults the game's components threw (logged, not fatal)
  std::string error;        // why no performance started, when none did

  // One line of JSON.
  std::string to_json() const;
};

// Plays one performance through the game screen with the headless backend: clicks through the
// main menu, the melody list, the instrument panel and the play button, then lets the bot play
// until the result panel opens or `max_seconds` of simulated time have passed. Throws
// std::invalid_argument for an unknown melody, instrument or bot.
//
// A melody file is played as a player's melody from the "Your melodies" page, with the folder
// that holds it as the player's folder; its completion flag is the one of that file name.
PlayReport play_headless(const PlayOptions& options);

}  // namespace podium
