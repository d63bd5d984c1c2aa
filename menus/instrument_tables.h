#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace podium {

// One instrument the player can choose: its button's name, its preset number and the folder
// of its samples.
struct InstrumentPreset {
  std::int32_t preset;      // 1 piano, 2 harpsichord, 3 organ
  std::string_view name;    // the button's object name
  std::string_view folder;  // the sample folder, also `nameinsctrumentpreset`
};

// The preset of a number 1 to 3, or of a button name; nothing for anything else.
std::optional<InstrumentPreset> instrument_by_preset(std::int32_t preset);
std::optional<InstrumentPreset> instrument_by_name(std::string_view name);
// The preset of a sample folder name ("piano", "harpsichord", "organ").
std::optional<InstrumentPreset> instrument_by_folder(std::string_view folder);

// The octaves whose samples a performance start loads into the keys, by `CurrentOctave`; both
// ends inclusive, the last one stays in the keys.
struct OctaveRange {
  std::int32_t first;
  std::int32_t last;
};
OctaveRange octave_range(std::int32_t current_octave);

// The highest octave digit a sample name can carry.
inline constexpr std::int32_t kHighestSampleOctave = 6;

}  // namespace podium
