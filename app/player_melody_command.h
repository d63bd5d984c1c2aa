#pragma once

namespace CLI {
class App;
}

namespace podium {

// Registers under `podium melody`:
//   add FILE [--title TITLE] [--track N] [--folder DIR]
//       imports a MIDI file (by default its melody track) or checks a note-event text, and
//       copies the playable result into the player's melody folder under a clean file name
//   list [--folder DIR] [--prefs FILE] [--assets DIR]
//       the catalogue and the player's melodies, with tier, length, whether each can be
//       played, and whether it has been won
void add_player_melody_commands(CLI::App& melody);

}  // namespace podium
