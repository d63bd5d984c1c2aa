#pragma once

namespace CLI {
class App;
}

namespace podium {

// Registers `melody` with its subcommands on the executable's command line:
//   podium melody check FILE      reads a note-event file with the game's parser and prints the
//                                 header and the records (exit status 1 on a format fault)
//   podium melody import FILE.mid converts a Standard MIDI File into a note-event text on
//                                 standard output (exit status 1 when it cannot)
// A callback that ends with a status other than 0 throws CLI::RuntimeError(status).
void add_melody_command(CLI::App& app);

}  // namespace podium
