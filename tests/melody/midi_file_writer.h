#pragma once

// Builds the bytes of Standard MIDI Files for tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace podium {

// Builds the bytes of a Standard MIDI File.
class Track {
 public:
  // Delta time, then raw bytes of the event (a status byte may be left out: running status).
  Track& event(std::uint32_t delta, std::initializer_list<int> bytes) {
    quantity(delta);
    for (int b : bytes) bytes_ += static_cast<char>(b);
    return *this;
  }
  // A note on `channel` (0 to 15) that starts `delta` ticks after the event before and lasts
  // `length` ticks, ended by a note-off.
  Track& note(std::uint32_t delta, int number, std::uint32_t length, int channel = 0) {
    event(delta, {0x90 | channel, number, 80});
    return event(length, {0x80 | channel, number, 0});
  }
  // A chord of notes that start together and end together.
  Track& chord(std::uint32_t delta, std::initializer_list<int> numbers, std::uint32_t length,
               int channel = 0) {
    std::uint32_t wait = delta;
    for (int n : numbers) {
      event(wait, {0x90 | channel, n, 80});
      wait = 0;
    }
    wait = length;
    for (int n : numbers) {
      event(wait, {0x80 | channel, n, 0});
      wait = 0;
    }
    return *this;
  }
  Track& tempo(std::uint32_t delta, std::uint32_t microseconds_per_beat) {
    return event(delta, {0xFF, 0x51, 0x03, static_cast<int>(microseconds_per_beat >> 16) & 0xFF,
                         static_cast<int>(microseconds_per_beat >> 8) & 0xFF,
                         static_cast<int>(microseconds_per_beat) & 0xFF});
  }
  std::string chunk() const {
    std::string bytes = bytes_;
    // End of track.
    bytes += std::string("\x00\xFF\x2F\x00", 4);
    return "MTrk" + big_endian(static_cast<std::uint32_t>(bytes.size()), 4) + bytes;
  }
  static std::string big_endian(std::uint32_t value, int count) {
    std::string out;
    for (int k = count - 1; k >= 0; --k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
    return out;
  }

 private:
  void quantity(std::uint32_t value) {
    std::string groups(1, static_cast<char>(value & 0x7F));
    while ((value >>= 7) != 0)
      groups.insert(groups.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    bytes_ += groups;
  }
  std::string bytes_;
};

inline std::string midi_file(int format, int division, const std::vector<Track>& tracks) {
  std::string bytes = "MThd" + Track::big_endian(6, 4) + Track::big_endian(format, 2) +
                      Track::big_endian(static_cast<std::uint32_t>(tracks.size()), 2) +
                      Track::big_endian(static_cast<std::uint32_t>(division), 2);
  for (const Track& t : tracks) bytes += t.chunk();
  return bytes;
}

}  // namespace podium
