#pragma once

// Notes of MIDI keyboards as presses of the on-screen keys. A note-on of any octave holds a
// pointer down on the active button of its pitch class (`Button::pitch_class`) and its
// note-off lets go, so a note played and released is a click, exactly as a tap is. Each pitch
// class is a pointer of its own, so a chord holds several. A note-on whose key is already held
// by another note (another octave, channel or source) strikes the key again: it lets go and
// presses anew, as a piano key does; the key is let go once none of its notes is held. Notes
// of one pitch class that arrive together (an octave in a chord, or one note reaching the
// game twice through two bridged MIDI systems) are one strike.
// Backends number their sources; every source keeps its own running status.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "platform/math.h"
#include "platform/midi_notes.h"

namespace podium {

class Object;
class Runtime;

// The active object whose button answers to the pitch class (the topmost one when several do).
Object* find_pitch_class_target(const Runtime& runtime, int pitch_class);

class MidiKeyboard {
 public:
  static constexpr int kFirstMidiPointer = 1 << 21;
  // Notes of a pitch class this close after its key was struck join that strike (stamps in
  // nanoseconds; notes without a stamp never join).
  static constexpr std::uint64_t kTogetherNs = 40'000'000;

  struct Outcome {
    bool queued = false;   // some pointer event was queued
    bool pressed = false;  // among them a press
  };

  // Reads bytes that arrived from `source` at `stamp` (the backend's clock) and queues the
  // pointer events their notes stand for, each carrying the stamp.
  Outcome receive(int source, std::span<const std::uint8_t> bytes, std::uint64_t stamp,
                  Runtime& runtime);
  // A source is gone: lets go of its notes and forgets its running status.
  Outcome close_source(int source, Runtime& runtime);
  // How many on-screen keys are held now.
  std::size_t keys_held() const;

 private:
  struct NoteId {
    int source = 0;
    int channel = 0;
    int note = 0;
    auto operator<=>(const NoteId&) const = default;
  };
  struct Key {
    std::set<NoteId> notes;          // the notes that hold it
    std::optional<Vec2> pressed_at;  // where its pointer is down, if it is
    std::uint64_t struck_at = 0;     // the stamp of the note that pressed it
  };

  void note_on(const NoteId& id, std::uint64_t stamp, Runtime& runtime, Outcome& outcome);
  // Drops the notes that `matches` picks, letting go of keys left without a note.
  template <class Matches>
  void notes_off(Matches matches, std::uint64_t stamp, Runtime& runtime, Outcome& outcome);
  void let_go(int pitch_class, std::uint64_t stamp, Runtime& runtime, Outcome& outcome);

  std::array<Key, 12> keys_{};
  std::map<int, MidiNoteReader> readers_;
  std::vector<MidiNote> notes_;  // scratch, kept to spare allocations
};

}  // namespace podium
