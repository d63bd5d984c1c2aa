#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "melody/exg.h"
#include "melody/melody_error.h"
#include "melody/note_event_parser.h"
#include "tests/support/reference_scan.h"

namespace podium::testing {

// Puts the melody state and the two parser fields into a known state, as a load before would.
inline reference::State seed_state(std::int32_t seed = 1) {
  reference::State state;
  state.cif = 1000 + seed;
  state.delta = 2000 + seed;
  state.bpm = 3000 + seed;
  state.acc = 4000 + seed;
  state.clock_in_frame = 5000 + seed;
  state.ratio = 0.25f + static_cast<float>(seed);
  staff old;
  old.set_note(99);
  old.set_start_time(123.0f);
  state.midi_list = {old, old};
  return state;
}

struct FastResult {
  reference::State state;
  std::optional<MelodyError> error;
};

// Runs the game's parser from the state before and reads back everything it writes.
inline FastResult parse_fast(std::string_view text, const reference::State& before,
                             std::string_view name = "midi/test") {
  exg::cif = before.cif;
  exg::delta = before.delta;
  exg::bpm = before.bpm;
  exg::acc = before.acc;
  exg::midi_list = before.midi_list;
  std::int32_t clock_in_frame = before.clock_in_frame;
  float ratio = before.ratio;
  FastResult result;
  try {
    parse_note_events(text, name, clock_in_frame, ratio);
  } catch (const MelodyError& error) {
    result.error = error;
  }
  result.state.cif = exg::cif;
  result.state.delta = exg::delta;
  result.state.bpm = exg::bpm;
  result.state.acc = exg::acc;
  result.state.clock_in_frame = clock_in_frame;
  result.state.ratio = ratio;
  result.state.midi_list = exg::midi_list;
  result.state.fault_line = result.error ? result.error->line() : 0;
  return result;
}

}  // namespace podium::testing
