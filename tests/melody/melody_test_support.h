#pragma once

#include <cstdint>
#include <cstring>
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

inline bool same_bits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Empty when the two agree on everything the parse writes; else what differs.
inline std::string difference(const reference::State& fast, const reference::State& slow) {
  if (fast.fault_line != slow.fault_line) {
    return "fault line " + std::to_string(fast.fault_line) + " vs " +
           std::to_string(slow.fault_line);
  }
  if (fast.cif != slow.cif || fast.delta != slow.delta || fast.bpm != slow.bpm ||
      fast.acc != slow.acc) {
    return "header members";
  }
  if (fast.clock_in_frame != slow.clock_in_frame) return "clock_in_frame";
  if (!same_bits(fast.ratio, slow.ratio)) return "ratio";
  if (fast.midi_list.size() != slow.midi_list.size()) {
    return "record count " + std::to_string(fast.midi_list.size()) + " vs " +
           std::to_string(slow.midi_list.size());
  }
  for (std::size_t k = 0; k < fast.midi_list.size(); ++k) {
    const staff& a = fast.midi_list[k];
    const staff& b = slow.midi_list[k];
    if (!same_bits(a.start_time(), b.start_time()) || !same_bits(a.duration(), b.duration()) ||
        a.note() != b.note() || a.velocity() != b.velocity() || a.channel() != b.channel() ||
        a.noteforcteatenote() != b.noteforcteatenote() || a.octaveid() != b.octaveid() ||
        a.octaveid2() != b.octaveid2()) {
      return "record " + std::to_string(k);
    }
  }
  return {};
}

}  // namespace podium::testing
