// The podium executable: the game in a window by default, and the tools beside it.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/melody_command.h"
#include "app/paths.h"
#include "app/play_command.h"
#include "menus/game_screen.h"
#include "platform/runtime.h"

#ifdef PODIUM_HAS_SDL
#include "app/shown_screen.h"
#include "app/window_autoplay.h"
#include "app/window_loader.h"
#include "platform/sdl/window_module.h"
#endif

namespace {

struct WindowArgs {
  std::string prefs;
  std::string assets;
  bool fullscreen = false;
  bool autoplay = false;
  bool latency_report = false;
  double seconds = 0;
  bool midi_list = false;
  bool no_midi = false;
  std::string midi_in;
};

#ifdef PODIUM_HAS_SDL
// The window backend, loaded only now that it is needed; nullptr after saying why not.
const podium::sdl::WindowModule* window_module() {
  std::string error;
  const podium::sdl::WindowModule* module = podium::load_window_module(error);
  if (module == nullptr)
    std::cerr << "podium: the window backend can't be loaded: " << error
              << "; to play without a window, try 'podium play --headless'\n";
  return module;
}
#endif

int list_midi_inputs() {
#ifdef PODIUM_HAS_SDL
  const podium::sdl::WindowModule* module = window_module();
  if (module == nullptr) return 1;
  std::vector<std::string> absent;
  const std::vector<std::string> names = module->list_midi_inputs(absent);
  for (const std::string& line : absent) std::cerr << "podium: " << line << "\n";
  for (const std::string& name : names) std::cout << name << "\n";
  if (names.empty()) std::cerr << "podium: no MIDI inputs\n";
  return 0;
#else
  std::cerr << "podium: this build has no MIDI input\n";
  return 1;
#endif
}

int run_window_game(const WindowArgs& args) {
#ifdef PODIUM_HAS_SDL
  podium::RuntimeOptions options;
  options.asset_roots = podium::paths::asset_roots(
      args.assets.empty() ? std::nullopt : std::optional<std::filesystem::path>(args.assets));
  if (const auto missing = podium::paths::missing_assets(options.asset_roots)) {
    std::cerr << "podium: " << *missing << "\n";
    return 1;
  }
  const podium::sdl::WindowModule* module = window_module();
  if (module == nullptr) return 1;
  options.preferences_file = args.prefs.empty() ? podium::paths::default_preferences_file()
                                                : std::filesystem::path(args.prefs);
  options.seed = std::random_device{}();
  podium::Runtime runtime(options);
  podium::GameScreenOptions screen;
  screen.player_melody_folder = podium::paths::default_player_melody_folder();
  screen.player_melody_folder_shown = podium::paths::shown_path(screen.player_melody_folder);
  podium::MainScript& game = podium::build_game_screen(runtime, screen);

  podium::sdl::SdlOptions window;
  window.fullscreen = args.fullscreen;
  window.app_id = PODIUM_APP_ID;
  window.latency_report = args.latency_report;
  window.run_seconds = args.seconds;
  window.midi.enabled = !args.no_midi;
  window.midi.name_filter = args.midi_in;
  window.screen = [&game] { return podium::shown_screen(game); };
  window.next_screen = [&game] {
    podium::NextPanel next = podium::next_panel(game);
    return podium::sdl::NextScreen{next.panel, next.label, std::move(next.text)};
  };
  std::optional<podium::WindowAutoplay> autoplay;
  if (args.autoplay) {
    autoplay.emplace(runtime, game);
    window.on_frame = [&](podium::Runtime&) { autoplay->before_frame(); };
  }
  return module->run_game(runtime, window);
#else
  (void)args;
  std::cerr << "podium: this build has no window; to play without one, try "
               "'podium play --headless'\n";
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Podium: perform classical melodies on a twelve-key keyboard.", "podium"};
  app.set_version_flag("--version", std::string("podium ") + PODIUM_VERSION);
  app.require_subcommand(0, 1);

  WindowArgs window;
  app.add_option("--prefs", window.prefs, "Preference file (default: the player's own)");
  app.add_option("--assets", window.assets, "Folder of the game's assets");
  app.add_flag("--fullscreen", window.fullscreen, "Start in fullscreen (F11 toggles)");
  app.add_flag("--autoplay", window.autoplay, "Let the perfect bot play the keys");
  app.add_flag("--latency-report", window.latency_report,
               "Print press-to-sound and frame times at exit");
  app.add_option("--seconds", window.seconds, "Close the window after this many seconds");
  app.add_flag("--midi-list", window.midi_list, "List the MIDI inputs and exit");
  app.add_flag("--no-midi", window.no_midi, "Open no MIDI input");
  app.add_option("--midi-in", window.midi_in,
                 "Open only the MIDI inputs whose name contains NAME (any case)")
      ->option_text("NAME");

  podium::add_melody_command(app);
  podium::add_play_command(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (!app.get_subcommands().empty()) return 0;
  if (window.midi_list) return list_midi_inputs();
  return run_window_game(window);
}
