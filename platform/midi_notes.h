#pragma once

// The notes in the bytes of one MIDI source. Messages may arrive whole (as MIDI libraries
// usually hand them over), several to a buffer, or split across buffers: the bytes are read as
// one stream, with running status (data bytes that reuse the last channel status). System
// real-time bytes may fall anywhere and are skipped; system exclusive and system common
// messages are skipped and end running status.

#include <cstdint>
#include <span>
#include <vector>

namespace podium {

struct MidiNote {
  enum class Kind {
    On,
    Off,     // a note-off, or a note-on of velocity 0
    AllOff,  // "all notes off" or "all sound off" on the channel
  };
  Kind kind = Kind::On;
  int channel = 0;  // 0 to 15
  int note = 0;     // 0 to 127 (0 for AllOff)
  int velocity = 0;
};

class MidiNoteReader {
 public:
  // Reads the bytes and appends the notes they complete to `out`.
  void read(std::span<const std::uint8_t> bytes, std::vector<MidiNote>& out);
  // Forgets a message under way and the running status.
  void reset();

 private:
  void complete(std::vector<MidiNote>& out);

  std::uint8_t status_ = 0;  // the status of the message being read; 0: none
  bool running_ = false;     // whether the status stays for the next message (channel status)
  bool in_sysex_ = false;
  int needed_ = 0;  // data bytes the status takes
  int have_ = 0;
  std::uint8_t data_[2] = {0, 0};
};

}  // namespace podium
