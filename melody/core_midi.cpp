#include "melody/core_midi.h"

#include <optional>
#include <string>
#include <vector>

#include "melody/exg.h"
#include "melody/melody_catalogue.h"
#include "melody/melody_error.h"
#include "melody/note_event_parser.h"
#include "platform/resources.h"
#include "platform/runtime.h"

namespace podium {
namespace {

void append_titles(MelodyTier tier, std::vector<std::string>& list) {
  for (const MelodyRow& row : melody_catalogue()) {
    if (row.tier == tier) list.emplace_back(row.title);
  }
}

}  // namespace

void Core_midi::parse_midi(std::string_view _path) {
  const std::string resource = "midi/" + std::string(_path);
  exg::midi_list.clear();
  const std::shared_ptr<const std::string> text = runtime().resources().load_text(resource);
  if (!text) {
    const std::string refused = runtime().resources().refusal(resource);
    throw MelodyError(resource, 0,
                      refused.empty() ? "the text resource is missing" : "its file " + refused);
  }
  parse_note_events(*text, resource, clock_in_frame, ratio);
}

void Core_midi::clock_to_ms_ratio() {
  const std::optional<float> value = note_event_ratio(clock_in_frame, exg::bpm);
  if (!value) {
    throw MelodyError("", 0,
                      "ticks per beat (" + std::to_string(clock_in_frame) +
                          ") times beats per minute (" + std::to_string(exg::bpm) +
                          ") is not positive");
  }
  ratio = *value;
}

std::int32_t Core_midi::get_noteid_octave_by_id(std::int32_t _idforoct) {
  return note_octave_index(_idforoct);
}

std::int32_t Core_midi::get_noteid_octave_by_id2(std::int32_t _idforoct2) {
  return note_sample_octave(_idforoct2);
}

void Core_midi::GetListOfMidiFileLow() {
  append_titles(MelodyTier::Low, exg::ListOfMidiFileLow);
}

void Core_midi::GetListOfMidiFileMiddle() {
  append_titles(MelodyTier::Middle, exg::ListOfMidiFileMiddle);
}

void Core_midi::GetListOfMidiFileHard() {
  append_titles(MelodyTier::Hard, exg::ListOfMidiFileHard);
}

}  // namespace podium
