#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace podium::paths {

// The player's preference file: $XDG_DATA_HOME/podium/preferences, or
// ~/.local/share/podium/preferences when XDG_DATA_HOME is unset or empty.
std::filesystem::path default_preferences_file();

// The folders the resource loader searches, in order: the game's own assets (or `assets` when
// given) and the sounds rendered at build time, when that folder exists.
std::vector<std::filesystem::path> asset_roots(
    const std::optional<std::filesystem::path>& assets = std::nullopt);

}  // namespace podium::paths
