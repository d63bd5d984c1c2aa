#include "platform/sdl/packed_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/sprite_cache.h"

namespace podium::sdl {
namespace {

TEST(PackedImage, APictureUnpacksAsItWasAndAFillPacksSmall) {
  std::optional<ArtImage> panel = draw_art(ArtRequest::sprite("panel", 400, 300));
  ASSERT_TRUE(panel);
  unpremultiply(panel->pixels);
  std::vector<std::uint32_t> noise(97 * 13);
  std::uint32_t seed = 12345;
  for (std::uint32_t& p : noise) p = seed = seed * 1664525u + 1013904223u;
  const ArtImage pictures[] = {*panel, ArtImage{97, 13, noise}, ArtImage{1, 1, {0x80ff0000u}}};
  for (const ArtImage& image : pictures) {
    const PackedImage packed = pack(image);
    EXPECT_EQ(packed.width, image.width);
    EXPECT_EQ(packed.height, image.height);
    const std::optional<ArtImage> back = unpack(packed);
    ASSERT_TRUE(back) << image.width << "x" << image.height;
    EXPECT_EQ(back->width, image.width);
    EXPECT_EQ(back->height, image.height);
    EXPECT_EQ(back->pixels, image.pixels) << image.width << "x" << image.height;
  }
  EXPECT_LT(pack(*panel).bytes.size() * 8, panel->pixels.size() * sizeof(std::uint32_t))
      << "a panel's smooth fill packs to under an eighth";
}

// Bytes that do not make the picture's pixels exactly are refused, never read past or half
// filled in.
TEST(PackedImage, BytesThatDoNotMakeThePictureAreRefused) {
  const PackedImage good = pack(ArtImage{20, 10, std::vector<std::uint32_t>(200, 0xff102030u)});
  ASSERT_FALSE(good.bytes.empty());
  PackedImage truncated = good;
  truncated.bytes.resize(truncated.bytes.size() / 2);
  PackedImage taller = good;
  taller.height = 11;
  PackedImage shorter = good;
  shorter.height = 9;
  PackedImage garbage = good;
  for (char& c : garbage.bytes) c = static_cast<char>(0xff);
  PackedImage empty = good;
  empty.bytes.clear();
  PackedImage no_size = good;
  no_size.width = 0;
  PackedImage huge = good;
  huge.width = huge.height = 1 << 16;
  for (const PackedImage& bad : {truncated, taller, shorter, garbage, empty, no_size, huge})
    EXPECT_FALSE(unpack(bad)) << bad.width << "x" << bad.height << ", " << bad.bytes.size();
  EXPECT_TRUE(pack(ArtImage{0, 0, {}}).bytes.empty());
}

}  // namespace
}  // namespace podium::sdl
