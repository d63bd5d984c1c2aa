#include "melody/melody_range.h"

#include "melody/core_midi.h"

namespace podium {

std::int32_t fold_into_playable_range(std::int32_t note) {
  // 64-bit arithmetic: the note can be any 32-bit value read from a file.
  std::int64_t n = note;
  if (n < kLowestPlayableNote) {
    n += (kLowestPlayableNote - n + 11) / 12 * 12;
  } else if (n > kHighestPlayableNote) {
    n -= (n - kHighestPlayableNote + 11) / 12 * 12;
  }
  return static_cast<std::int32_t>(n);
}

std::size_t fold_notes_into_playable_range(std::vector<staff>& notes) {
  std::size_t moved = 0;
  for (staff& s : notes) {
    if (s.note() >= kLowestPlayableNote && s.note() <= kHighestPlayableNote) continue;
    const std::int32_t n = fold_into_playable_range(s.note());
    s.set_note(n);
    s.set_noteforcteatenote(n);
    s.set_octaveid(Core_midi::get_noteid_octave_by_id(n));
    s.set_octaveid2(Core_midi::get_noteid_octave_by_id2(n));
    ++moved;
  }
  return moved;
}

}  // namespace podium
