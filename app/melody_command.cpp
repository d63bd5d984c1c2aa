#include "app/melody_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "app/paths.h"
#include "app/player_melody_command.h"
#include "melody/melody_check.h"
#include "melody/melody_error.h"
#include "melody/midi_import.h"

namespace podium {

void add_melody_command(CLI::App& app) {
  CLI::App* melody = app.add_subcommand("melody", "Check or import melody files");
  melody->require_subcommand(1);

  auto check_file = std::make_shared<std::string>();
  CLI::App* check = melody->add_subcommand(
      "check", "Parse a note-event file with the game's parser and print its records");
  check->add_option("FILE", *check_file, "The note-event text file")->required();
  auto summary = std::make_shared<bool>(false);
  check->add_flag("--summary", *summary,
                  "Print only the header line and one line of counts (records, warnings)");
  check->callback([check_file, summary] {
    const int status =
        check_note_event_file(*check_file, std::cout, std::cerr,
                              *summary ? MelodyCheckListing::Summary : MelodyCheckListing::Records);
    if (status != 0) throw CLI::RuntimeError(status);
  });

  auto import_file = std::make_shared<std::string>();
  CLI::App* import = melody->add_subcommand(
      "import", "Convert a Standard MIDI File into a note-event text on standard output");
  import->add_option("FILE.mid", *import_file, "The MIDI file (format 0 or 1)")->required();
  import->callback([import_file] {
    try {
      import_midi_file(*import_file, std::cout);
}
catch (const MelodyError& error) {
  std::cerr << "error: " << *import_file << ": " << error.problem() << '\n';
  throw CLI::RuntimeError(1);
}
}  // namespace podium
);

add_player_melody_commands(*melody);
}

}  // namespace podium
