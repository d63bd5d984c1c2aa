#include "melody/melody_catalogue.h"

#include <stdexcept>
#include <string>

namespace podium {
namespace {

constexpr float kTimeMelody = 0.0075f;

constexpr std::array<MelodyRow, kMelodyCount> kRows{{
    {0, MelodyTier::Low, "Fur Elise - Tessarim", 140.0f, 2000.0f, kTimeMelody, "Maestro1"},
    // Two spaces before the dash, in every role.
    {1, MelodyTier::Low, "In the Hall of the Mountain King  - Holvenna", 145.0f, 600.0f,
     kTimeMelody, "Maestro1"},
    {2, MelodyTier::Low, "Spring - Mirrasco", 147.0f, 570.0f, kTimeMelody, "Maestro1"},
    {3, MelodyTier::Low, "Waltz of the Flowers - Dunvaloy", 140.0f, 800.0f, kTimeMelody,
     "Maestro1"},
    {4, MelodyTier::Middle, "Moonlight Sonata - Tessarim", 147.0f, 390.0f, kTimeMelody, "Maestro2"},
    {5, MelodyTier::Middle, "Minuetto - Sarquenti", 150.0f, 400.0f, kTimeMelody, "Maestro2"},
    {6, MelodyTier::Middle, "Ride of the Valkyries - Feldomar", 145.0f, 1300.0f, kTimeMelody,
     "Maestro2"},
    {7, MelodyTier::Middle, "Rondo Alla Turca - Kasprinel", 150.0f, 800.0f, kTimeMelody,
     "Maestro2"},
    {8, MelodyTier::Hard, "Toccata and Fugue - Nerrowin", 170.0f, 800.0f, kTimeMelody, "Maestro3"},
    {9, MelodyTier::Hard, "Italian Polka - Quilbrast", 180.0f, 1900.0f, kTimeMelody, "Maestro3"},
    {10, MelodyTier::Hard, "La Campanella - Ombrevale", 170.0f, 800.0f, kTimeMelody, "Maestro3"},
    // A Hard melody with the Middle tier's conductor.
    {11, MelodyTier::Hard, "Waltz No.15 - Zintarro", 135.0f, 600.0f, kTimeMelody, "Maestro2"},
}};

}  // namespace

std::string_view melody_tier_name(MelodyTier tier) {
  switch (tier) {
    case MelodyTier::Low:
      return "Low";
    case MelodyTier::Middle:
      return "Middle";
    case MelodyTier::Hard:
      return "Hard";
  }
  return {};
}

std::span<const MelodyRow, kMelodyCount> melody_catalogue() {
  return kRows;
}

const MelodyRow* find_melody_by_title(std::string_view title) {
  for (const MelodyRow& row : kRows) {
    if (row.title == title) return &row;
  }
  return nullptr;
}

const MelodyRow& melody_by_slot(int slot) {
  if (slot < 0 || slot >= kMelodyCount) {
    throw std::out_of_range("melody slot " + std::to_string(slot) + " is not 0 to 11");
  }
  return kRows[static_cast<std::size_t>(slot)];
}

}  // namespace podium
