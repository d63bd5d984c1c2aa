#pragma once

#include <cstdint>
#include <string_view>

#include "platform/component.h"

namespace podium {

// The parser component beside the game controller: loads the note-event text "midi/" + title
// through the runtime's resource loader into the melody state (exg), and fills the three tier
// lists of titles. The parsing itself is parse_note_events (melody/note_event_parser.h).
class Core_midi : public Cloneable<Core_midi> {
 private:
  // Ticks per beat of the loaded file, a copy of exg::cif; 0 until the first load.
  std::int32_t clock_in_frame = 0;

 public:
  // Seconds per tick of the loaded file; 0 until the first load.
  float ratio = 0.0f;

  // Empties exg::midi_list and refills it from the text resource "midi/" + _path, storing the
  // header in exg and setting clock_in_frame and ratio. Throws MelodyError when the resource is
  // missing or is no text (the note list is then empty and nothing else changes) and on a
  // format fault (what was stored before the fault stays; see parse_note_events).
  void parse_midi(std::string_view _path);

  // Sets ratio from clock_in_frame and exg::bpm; throws MelodyError when their 32-bit product
  // is not positive (ratio then keeps its value).
  void clock_to_ms_ratio();

  // The octave index of a note (0 for 12 to 23 up to 8 for 108 to 119) and the octave digit of
  // its instrument sample (0, 1, 1, 1, 2, 3, 4, 5, 6 for the same bands); any note outside
  // 12 to 119 comes back unchanged.
  static std::int32_t get_noteid_octave_by_id(std::int32_t _idforoct);
  static std::int32_t get_noteid_octave_by_id2(std::int32_t _idforoct2);

  // Append the four titles of the Low, Middle or Hard tier, in slot order, to
  // exg::ListOfMidiFileLow, exg::ListOfMidiFileMiddle or exg::ListOfMidiFileHard, at every call.
  void GetListOfMidiFileLow();
  void GetListOfMidiFileMiddle();
  void GetListOfMidiFileHard();
};

}  // namespace podium
