#pragma once

#include <filesystem>
#include <string>

#include "performance/main_script.h"
#include "platform/runtime.h"

namespace podium {

struct GameScreenOptions {
  // Erase the preference store at every start-up.
  bool ClearPrefs = false;
  // The player's own melodies, shown on the "Your melodies" page.
  std::filesystem::path player_melody_folder;
  // How the page names that folder (for example with "~" for the home folder); empty: in full.
  std::string player_melody_folder_shown;
};

// Builds the whole game screen into the runtime's scene (menus, melody list, instrument panel,
// game panel with its keys, pause and result panels, blur layers), registers the templates a
// performance instantiates, and returns the game controller. The scene is not started; the
// first frame starts it. The screen's objects belong to the scene.
MainScript& build_game_screen(Runtime& runtime, const GameScreenOptions& options = {});

}  // namespace podium
