// The podium executable: the window game by default, and the tools beside it.
#include <CLI/CLI.hpp>
#include <iostream>

#ifdef PODIUM_HAS_MELODY_COMMAND
#include "app/melody_command.h"
#endif

int main(int argc, char** argv) {
  CLI::App app{"Podium: perform classical melodies on a twelve-key keyboard.", "podium"};
  app.set_version_flag("--version", std::string("podium ") + PODIUM_VERSION);
  app.require_subcommand(0, 1);
#ifdef PODIUM_HAS_MELODY_COMMAND
  podium::add_melody_command(app);
#endif
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (app.get_subcommands().empty()) {
    std::cerr << "podium: the window is not built yet; try `podium --help`\n";
    return 1;
  }
  return 0;
}
