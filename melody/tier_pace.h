#pragma once

#include <string_view>

#include "melody/melody_catalogue.h"

namespace podium {

// How hard each tier may push the player: waits in seconds of play between one note group and
// the next reaching the play line (the middle wait and the shortest), and the span from the
// first group to the last. The twelve catalogue melodies meet their tier's pace at their rows'
// settings; a player's melody gets settings that meet the waits of the tier it is given.
struct TierPace {
  float median_wait;
  float shortest_wait;
  float min_length;
  float max_length;
};
TierPace tier_pace(MelodyTier tier);

// The strip speed (`TEMPO`) and the conductor a player's melody of the tier gets: those most
// of the tier's catalogue rows use.
float tier_strip_speed(MelodyTier tier);
std::string_view tier_conductor(MelodyTier tier);

}  // namespace podium
