#pragma once

#include <cstdint>
#include <vector>

#include "melody/staff.h"

namespace podium {

// The notes the twelve keys can play: octave index 0 (12 to 23) up to 8 (108 to 119).
inline constexpr std::int32_t kLowestPlayableNote = 12;
inline constexpr std::int32_t kHighestPlayableNote = 119;

// The note moved by whole octaves into 12 to 119.
std::int32_t fold_into_playable_range(std::int32_t note);

// Moves every note of `notes` outside 12 to 119 by whole octaves into that range, with its
// copy `noteforcteatenote` and both octave numbers recomputed. Returns how many moved.
std::size_t fold_notes_into_playable_range(std::vector<staff>& notes);

}  // namespace podium
