#include "platform/midi_notes.h"

namespace podium {

namespace {

constexpr std::uint8_t kSysexStart = 0xF0;
constexpr std::uint8_t kSysexEnd = 0xF7;
constexpr std::uint8_t kFirstRealTime = 0xF8;
constexpr int kAllSoundOff = 120;
constexpr int kAllNotesOff = 123;

// How many data bytes follow a status byte.
int data_bytes_of(std::uint8_t status) {
  switch (status & 0xF0) {
    case 0xC0:  // program change
    case 0xD0:  // channel pressure
      return 1;
    case 0xF0:
      switch (status) {
        case 0xF1:  // time code quarter frame
        case 0xF3:  // song select
          return 1;
        case 0xF2:  // song position
          return 2;
        default:
          return 0;
      }
    default:
      return 2;
  }
}

}  // namespace

void MidiNoteReader::reset() {
  status_ = 0;
  running_ = false;
  in_sysex_ = false;
  needed_ = 0;
  have_ = 0;
}

void MidiNoteReader::read(std::span<const std::uint8_t> bytes, std::vector<MidiNote>& out) {
  for (const std::uint8_t byte : bytes) {
    if (byte >= kFirstRealTime) continue;
    if (byte & 0x80) {
      // A new status ends any message under way, complete or not.
      have_ = 0;
      in_sysex_ = byte == kSysexStart;
      running_ = byte < kSysexStart;
      status_ = byte == kSysexStart || byte == kSysexEnd ? 0 : byte;
      needed_ = status_ ? data_bytes_of(status_) : 0;
      if (needed_ == 0) status_ = 0;  // tune request and the undefined ones: no data follows
      continue;
    }
    if (in_sysex_ || status_ == 0) continue;  // inside system exclusive, or a stray data byte
    data_[have_++] = byte;
    if (have_ < needed_) continue;
    complete(out);
    have_ = 0;
    if (!running_) status_ = 0;
  }
}

void MidiNoteReader::complete(std::vector<MidiNote>& out) {
  const int channel = status_ & 0x0F;
  switch (status_ & 0xF0) {
    case 0x90:
      out.push_back(
          {data_[1] == 0 ? MidiNote::Kind::Off : MidiNote::Kind::On, channel, data_[0], data_[1]});
      break;
    case 0x80:
      out.push_back({MidiNote::Kind::Off, channel, data_[0], data_[1]});
      break;
    case 0xB0:
      if (data_[0] == kAllSoundOff || data_[0] == kAllNotesOff)
        out.push_back({MidiNote::Kind::AllOff, channel, 0, 0});
      break;
    default:
      break;
  }
}

}  // namespace podium
