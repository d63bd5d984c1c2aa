#pragma once

#include <cstdint>

namespace podium {

// One note of the loaded melody. A plain record: every field starts at zero and is read and
// written through its getter and setter, which do nothing else. The parser is the only writer.
class staff {
 public:
  staff() = default;

  // Seconds from the start of the melody to the note's start.
  float start_time() const { return start_time_; }
  void set_start_time(float value) { start_time_ = value; }

  // MIDI note number; the game can play 12 to 119.
  std::int32_t note() const { return note_; }
  void set_note(std::int32_t value) { note_ = value; }

  // Length of the note in seconds (negative when its end line has the smaller tick count).
  float duration() const { return duration_; }
  void set_duration(float value) { duration_ = value; }

  std::int32_t velocity() const { return velocity_; }
  void set_velocity(std::int32_t value) { velocity_ = value; }

  std::int32_t channel() const { return channel_; }
  void set_channel(std::int32_t value) { channel_ = value; }

  // Always equal to note().
  std::int32_t noteforcteatenote() const { return noteforcteatenote_; }
  void set_noteforcteatenote(std::int32_t value) { noteforcteatenote_ = value; }

  // Octave index of the note (first octave map of Core_midi).
  std::int32_t octaveid() const { return octaveid_; }
  void set_octaveid(std::int32_t value) { octaveid_ = value; }

  // Octave digit of the instrument sample (second octave map of Core_midi).
  std::int32_t octaveid2() const { return octaveid2_; }
  void set_octaveid2(std::int32_t value) { octaveid2_ = value; }

  friend bool operator==(const staff&, const staff&) = default;

 private:
  float start_time_ = 0.0f;
  std::int32_t note_ = 0;
  float duration_ = 0.0f;
  std::int32_t velocity_ = 0;
  std::int32_t channel_ = 0;
  std::int32_t noteforcteatenote_ = 0;
  std::int32_t octaveid_ = 0;
  std::int32_t octaveid2_ = 0;
};

}  // namespace podium
