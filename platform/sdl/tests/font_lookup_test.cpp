// Fonts found through fontconfig: the labels' family in both weights, and a substitute for a
// family that is not installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/font_lookup.h"
#include "platform/sdl/text_cache.h"

namespace podium::sdl {
namespace {

TEST(FontLookup, TheLabelsFamilyIsFoundInBothWeights) {
  const auto regular = find_font(TextCache::kFamily, false);
  const auto bold = find_font(TextCache::kFamily, true);
  ASSERT_TRUE(regular && bold) << "fonts-dejavu-core is installed by tools/setup_machine.sh";
  EXPECT_TRUE(regular->exact);
  EXPECT_TRUE(bold->exact);
  EXPECT_TRUE(std::filesystem::is_regular_file(regular->path)) << regular->path;
  EXPECT_TRUE(std::filesystem::is_regular_file(bold->path)) << bold->path;
  EXPECT_NE(regular->path, bold->path) << "bold is a face of its own";
}

TEST(FontLookup, AFamilyThatIsNotInstalledGetsASubstituteMarkedAsSuch) {
  const auto found = find_font("No Such Family Podium", false);
  ASSERT_TRUE(found) << "some font is installed";
  EXPECT_FALSE(found->exact);
  EXPECT_TRUE(std::filesystem::is_regular_file(found->path)) << found->path;
}

}  // namespace
}  // namespace podium::sdl
