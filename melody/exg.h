#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "melody/staff.h"

namespace podium {

// The process-wide state of the loaded melody. A static holder: it cannot be instantiated and
// has no operations; its members are read and written directly, on the main thread only.
//
// midi_list is one list object for the whole run: a load empties it and appends to it, nobody
// replaces it, so a reference to it stays valid. Readers address records by position and keep
// none across a load.
class exg {
 public:
  exg() = delete;

  static inline std::int32_t cif = 0;    // ticks per beat (first header field)
  static inline std::int32_t delta = 0;  // second header field, read by nobody
  static inline std::int32_t bpm = 0;    // beats per minute (third header field)
  static inline std::int32_t acc = 0;    // fourth header field, read by nobody
  static inline std::string path;        // written and read by nobody
  static inline std::vector<staff> midi_list;
  static inline std::vector<std::string> ListOfMidiFileLow;
  static inline std::vector<std::string> ListOfMidiFileMiddle;
  static inline std::vector<std::string> ListOfMidiFileHard;
};

}  // namespace podium
