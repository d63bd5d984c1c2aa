#include "melody/melody_catalogue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace podium {
namespace {

struct Expected {
  MelodyTier tier;
  const char* title;
  float tempo;
  float x_axis;
  const char* conductor;
};

const Expected kExpected[12] = {
    {MelodyTier::Low, "Fur Elise - Tessarim", 140, 2000, "Maestro1"},
    {MelodyTier::Low, "In the Hall of the Mountain King  - Holvenna", 145, 600, "Maestro1"},
    {MelodyTier::Low, "Spring - Mirrasco", 147, 570, "Maestro1"},
    {MelodyTier::Low, "Waltz of the Flowers - Dunvaloy", 140, 800, "Maestro1"},
    {MelodyTier::Middle, "Moonlight Sonata - Tessarim", 147, 390, "Maestro2"},
    {MelodyTier::Middle, "Minuetto - Sarquenti", 150, 400, "Maestro2"},
    {MelodyTier::Middle, "Ride of the Valkyries - Feldomar", 145, 1300, "Maestro2"},
    {MelodyTier::Middle, "Rondo Alla Turca - Kasprinel", 150, 800, "Maestro2"},
    {MelodyTier::Hard, "Toccata and Fugue - Nerrowin", 170, 800, "Maestro3"},
    {MelodyTier::Hard, "Italian Polka - Quilbrast", 180, 1900, "Maestro3"},
    {MelodyTier::Hard, "La Campanella - Ombrevale", 170, 800, "Maestro3"},
    {MelodyTier::Hard, "Waltz No.15 - Zintarro", 135, 600, "Maestro2"},
};

TEST(MelodyCatalogue, HoldsTheTwelveRowsInSlotOrder) {
  const auto rows = melody_catalogue();
  ASSERT_EQ(rows.size(), 12u);
  for (int slot = 0; slot < 12; ++slot) {
    const MelodyRow& row = rows[static_cast<std::size_t>(slot)];
    const Expected& e = kExpected[slot];
    EXPECT_EQ(row.slot, slot);
    EXPECT_EQ(row.tier, e.tier) << slot;
    EXPECT_EQ(row.title, e.title) << slot;
    EXPECT_EQ(row.TEMPO, e.tempo) << slot;
    EXPECT_EQ(row.TEMPOxAxis, e.x_axis) << slot;
    EXPECT_EQ(row.timemelody, 0.0075f) << slot;
    EXPECT_EQ(row.conductor, e.conductor) << slot;
    EXPECT_EQ(&melody_by_slot(slot), &row);
    EXPECT_EQ(find_melody_by_title(e.title), &row);
  }
}

TEST(MelodyCatalogue, SlotOneHasTwoSpacesBeforeTheDash) {
  EXPECT_EQ(melody_by_slot(1).title.find("King  - "), 28u);
  EXPECT_EQ(find_melody_by_title("In the Hall of the Mountain King - Holvenna"), nullptr);
}

TEST(MelodyCatalogue, SlotElevenIsHardWithTheSecondConductor) {
  EXPECT_EQ(melody_by_slot(11).tier, MelodyTier::Hard);
  EXPECT_EQ(melody_by_slot(11).conductor, "Maestro2");
  for (int slot : {8, 9, 10}) EXPECT_EQ(melody_by_slot(slot).conductor, "Maestro3");
}

TEST(MelodyCatalogue, TitlesMatchOnlyExactly) {
  for (const char* near : {"fur elise - tessarim", "Fur Elise - Tessarim ", " Fur Elise - Tessarim",
                           "Fur Elise-Tessarim", "Waltz No 15 - Zintarro", ""}) {
    EXPECT_EQ(find_melody_by_title(near), nullptr) << near;
  }
}

TEST(MelodyCatalogue, SlotsOutsideTheListAreFaults) {
  EXPECT_THROW(melody_by_slot(-1), std::out_of_range);
  EXPECT_THROW(melody_by_slot(12), std::out_of_range);
}

TEST(MelodyCatalogue, TierNames) {
  EXPECT_EQ(melody_tier_name(MelodyTier::Low), "Low");
  EXPECT_EQ(melody_tier_name(MelodyTier::Middle), "Middle");
  EXPECT_EQ(melody_tier_name(MelodyTier::Hard), "Hard");
}

}  // namespace
}  // namespace podium
