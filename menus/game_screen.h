#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "performance/main_script.h"
#include "platform/runtime.h"

namespace podium {

class PlayerMelodyPage;

struct GameScreenOptions {
  // Erase the preference store at every start-up.
  bool ClearPrefs = false;
  // The player's own melodies, shown on the "Your melodies" page.
  std::filesystem::path player_melody_folder;
  // How the page names that folder (for example with "~" for the home folder); empty: in full.
  std::string player_melody_folder_shown;
  // Where the player has no folder to put files in (a browser): the page shows `hint` in its
  // place and a button that calls `open_melody_file` to let the player pick a file, which
  // then tells the page what came of it (PlayerMelodyPage::open and tell).
  std::string player_melody_hint;
  std::function<void(PlayerMelodyPage&)> open_melody_file;
};

// Builds the whole game screen into the runtime's scene (menus, melody list, instrument panel,
// game panel with its keys, pause and result panels, blur layers), registers the templates a
// performance instantiates, and returns the game controller. The scene is not started; the
// first frame starts it. The screen's objects belong to the scene.
MainScript& build_game_screen(Runtime& runtime, const GameScreenOptions& options = {});

}  // namespace podium
