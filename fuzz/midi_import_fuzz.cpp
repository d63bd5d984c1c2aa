// The Standard MIDI File importer: whatever it accepts, its output is a note-event text that
// the game's parser reads without a fault and whose notes all have a positive duration.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "melody/exg.h"
#include "melody/melody_error.h"
#include "melody/midi_import.h"
#include "melody/note_event_parser.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string text;
  try {
    text = podium::import_midi(bytes, "fuzz.mid");
  } catch (const podium::MelodyError&) {
    return 0;  // refused with the importer's own error: fine
  }
  podium::exg::midi_list.clear();
  std::int32_t clock_in_frame = 0;
  float ratio = 0;
  try {
    podium::parse_note_events(text, "imported", clock_in_frame, ratio);
  } catch (const podium::MelodyError& error) {
    fault("the imported text does not parse", error.what());
  }
  for (const podium::staff& note : podium::exg::midi_list)
    if (!(note.duration() > 0.0f))
      fault("an imported note has no positive duration", std::to_string(note.duration()));
  return 0;
}
