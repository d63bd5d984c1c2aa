#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>

namespace podium {

// `podium play --headless (--melody SLOT|TITLE | --melody-file FILE) --instrument
// piano|harpsichord|organ
//  --bot perfect|idle|random:SEED [--prefs FILE] [--assets DIR] [--max-seconds S]`:
// plays one performance through the game screen without a window and prints one JSON line.
void add_play_command(CLI::App& app);
// The same, printing to `out`.
void add_play_command(CLI::App& app, std::ostream& out);

}  // namespace podium
