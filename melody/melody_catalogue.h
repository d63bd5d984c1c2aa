#pragma once

#include <array>
#include <span>
#include <string_view>

namespace podium {

// The three tiers of the melody list.
enum class MelodyTier { Low, Middle, Hard };

// "Low", "Middle" or "Hard".
std::string_view melody_tier_name(MelodyTier tier);

// One melody the game offers. The title is the melody's only key: the selection name (shown
// after three characters in its button's label), the note-event resource "midi/" + title and the
// key of its stored completion flag.
struct MelodyRow {
  int slot;  // position of its button in the melody list, 0 to 11
  MelodyTier tier;
  std::string_view title;
  float TEMPO;                 // speed of the note strip, scene units per second
  float TEMPOxAxis;            // note-strip distance per second of melody time
  float timemelody;            // stored by the game controller, read by nobody
  std::string_view conductor;  // object template of the conductor: "Maestro1".."Maestro3"
};

inline constexpr int kMelodyCount = 12;

// The twelve rows in slot order (row k has slot k); constant for the whole run.
std::span<const MelodyRow, kMelodyCount> melody_catalogue();

// The row whose title equals title exactly (case, spaces and punctuation included), or nullptr.
const MelodyRow* find_melody_by_title(std::string_view title);

// The row of slot 0 to 11; any other slot is a programming fault and throws std::out_of_range.
const MelodyRow& melody_by_slot(int slot);

}  // namespace podium
