#include "menus/instrument_tables.h"

#include <array>

namespace podium {

namespace {

constexpr std::array<InstrumentPreset, 3> kPresets{{
    {1, "Piano", "piano"},
    {2, "Harpsichord", "harpsichord"},
    {3, "Organ", "organ"},
}};

template <class Match>
std::optional<InstrumentPreset> find_preset(Match match) {
  for (const InstrumentPreset& p : kPresets)
    if (match(p)) return p;
  return std::nullopt;
}

}  // namespace

std::optional<InstrumentPreset> instrument_by_preset(std::int32_t preset) {
  return find_preset([&](const InstrumentPreset& p) { return p.preset == preset; });
}

std::optional<InstrumentPreset> instrument_by_name(std::string_view name) {
  return find_preset([&](const InstrumentPreset& p) { return p.name == name; });
}

std::optional<InstrumentPreset> instrument_by_folder(std::string_view folder) {
  return find_preset([&](const InstrumentPreset& p) { return p.folder == folder; });
}

OctaveRange octave_range(std::int32_t current_octave) {
  switch (current_octave) {
    case 2:
      return {1, 2};
    case 3:
      return {2, 3};
    case 4:
      return {4, 5};
    default:
      return {0, 1};
  }
}

}  // namespace podium
