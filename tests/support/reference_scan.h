#pragma once

// A plain, literal implementation of the note-event scan: for every line that contains "On",
// walk forward line by line to its end. Quadratic on starts that find no end, and kept only as
// the reference that the game's parser must agree with.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "melody/staff.h"

namespace podium::reference {

// Everything a parse writes: the header members, clock_in_frame, ratio and the note list.
struct State {
  std::int32_t cif = 0;
  std::int32_t delta = 0;
  std::int32_t bpm = 0;
  std::int32_t acc = 0;
  std::int32_t clock_in_frame = 0;
  float ratio = 0.0f;
  std::vector<staff> midi_list;
  std::size_t fault_line = 0;  // line (from 1) of the fault that stopped the parse, 0 for none
};

// The texts of a line, found the way the patterns find them (look-behind at every position).
std::string_view tick_text(std::string_view line);
std::string_view note_text(std::string_view line);
std::string_view channel_text(std::string_view line);
std::string_view velocity_text(std::string_view line);
bool contains(std::string_view line, std::string_view word);
std::optional<std::int32_t> parse_int(std::string_view text);

// Parses text starting from the state before (what the previous load left).
State parse(std::string_view text, State before);

}  // namespace podium::reference
