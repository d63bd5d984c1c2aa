#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/sdl/art/art_book.h"
#include "tools/web_atlas/atlas_packer.h"
#include "tools/web_atlas/sprite_sizes.h"

namespace podium::web_atlas {
namespace {

struct Box {
  Placement at;
  int w;
  int h;
};

bool overlap(const Box& a, const Box& b, int padding) {
  if (a.at.page != b.at.page) return false;
  return a.at.x < b.at.x + b.w + padding && b.at.x < a.at.x + a.w + padding &&
         a.at.y < b.at.y + b.h + padding && b.at.y < a.at.y + a.h + padding;
}

TEST(ShelfPacker, PlacesEveryRectangleInsideItsPageApartFromTheOthers) {
  constexpr int kPage = 256;
  constexpr int kPadding = 2;
  const std::vector<std::pair<int, int>> sizes = {{250, 10},  {100, 100}, {100, 80},  {60, 120},
                                                  {200, 200}, {1, 1},     {252, 252}, {30, 30},
                                                  {120, 40},  {120, 40},  {120, 40},  {5, 250}};
  ShelfPacker packer(kPage, kPage, kPadding);
  std::vector<Box> placed;
  for (const auto& [w, h] : sizes) placed.push_back({packer.place(w, h), w, h});
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const Box& b = placed[k];
    EXPECT_GE(b.at.x, kPadding);
    EXPECT_GE(b.at.y, kPadding);
    EXPECT_LE(b.at.x + b.w + kPadding, kPage) << k;
    EXPECT_LE(b.at.y + b.h + kPadding, packer.used_height(b.at.page)) << k;
    for (std::size_t j = 0; j < k; ++j) EXPECT_FALSE(overlap(b, placed[j], kPadding)) << j << k;
  }
  // The 200 x 200 square and the 252 x 252 one cannot share a page with what came before.
  EXPECT_GE(packer.page_count(), 3);
  EXPECT_THROW(packer.place(253, 10), std::invalid_argument);
  EXPECT_THROW(packer.place(10, 253), std::invalid_argument);
}

TEST(MergeCloseSizes, KeepsALargerSizeForSizesCloseBelowIt) {
  struct Case {
    std::set<Size> in;
    std::set<Size> out;
  };
  const std::vector<Case> cases = {
      {{{100, 100}, {90, 95}}, {{100, 100}}},              // within 15 %: drawn smaller
      {{{100, 100}, {80, 100}}, {{100, 100}, {80, 100}}},  // 25 % narrower keeps its own
      {{{100, 40}, {40, 100}}, {{100, 40}, {40, 100}}},    // neither holds the other
      {{{100, 100}, {101, 90}}, {{100, 100}, {101, 90}}},  // wider than the larger one
      {{{60, 90}}, {{60, 90}}},
  };
  for (const Case& c : cases) EXPECT_EQ(merge_close_sizes(c.in, 0.15f), c.out);
}

TEST(SpriteSizes, EverySpriteTheScreenNamesIsInTheArtWithASize) {
  const SpriteSizes sizes = gather_sprite_sizes();
  ASSERT_FALSE(sizes.empty());
  const std::vector<std::string> conductors = art::conductor_names();
  for (const auto& [name, list] : sizes) {
    const bool conductor =
        std::find(conductors.begin(), conductors.end(), name) != conductors.end();
    EXPECT_TRUE(conductor || art::has_sprite(name)) << name;
    ASSERT_FALSE(list.empty()) << name;
    for (const Size& s : list) EXPECT_TRUE(s.first > 0 && s.second > 0) << name;
  }
  // The note marks and the conductors are made from templates during a performance.
  EXPECT_TRUE(sizes.contains("note_3"));
  for (const std::string& who : conductors) EXPECT_TRUE(sizes.contains(who)) << who;
  EXPECT_TRUE(sizes.contains("key_white_pressed"));
}

}  // namespace
}  // namespace podium::web_atlas
