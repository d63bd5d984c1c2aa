// The conductors: three distinct characters whose clips move through their cycle.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/art/art_book.h"
#include "tests/art/image_stats.h"

namespace podium::art {
namespace {

using testing::mean_colour;
using testing::mean_difference;
using testing::painted_pixels;

const std::vector<std::string> kConductors = {"Maestro1", "Maestro2", "Maestro3"};
const std::vector<std::string> kClips = {"MAnimStay", "MAnimTact", "MAnimAngry"};
constexpr int kSize = 120;

TEST(Conductors, NamesAndClipsAreTheScenes) {
  EXPECT_EQ(conductor_names(), kConductors);
  EXPECT_EQ(conductor_clips(), kClips);
}

TEST(Conductors, UnknownTemplateOrClipIsRefused) {
  EXPECT_THROW(draw_conductor("Maestro4", "MAnimStay", 0, 50, 50), std::invalid_argument);
  EXPECT_THROW(draw_conductor("maestro1", "MAnimStay", 0, 50, 50), std::invalid_argument);
  EXPECT_THROW(draw_conductor("Maestro1", "MAnimDance", 0, 50, 50), std::invalid_argument);
  EXPECT_THROW(draw_conductor("Maestro1", "", 0, 50, 50), std::invalid_argument);
  EXPECT_THROW(draw_conductor_clip("Maestro1", "stay", 4, 50, 50), std::invalid_argument);
  // The refusal does not depend on the size.
  EXPECT_THROW(draw_conductor("Nobody", "MAnimStay", 0, 0, 0), std::invalid_argument);
}

// Within every clip of every conductor, frames a quarter cycle apart differ visibly.
TEST(Conductors, EveryClipMovesThroughItsCycle) {
  for (const std::string& who : kConductors) {
    for (const std::string& clip : kClips) {
      const std::vector<Image> frames = draw_conductor_clip(who, clip, 4, kSize, kSize);
      ASSERT_EQ(frames.size(), 4u);
      for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_GT(painted_pixels(frames[i]), kSize * kSize / 5) << who << " " << clip;
        const Image& next = frames[(i + 1) % frames.size()];
        EXPECT_GT(mean_difference(frames[i], next), 0.3)
            << who << " " << clip << " frames " << i << " and " << i + 1 << " look alike";
      }
    }
  }
}

TEST(Conductors, ClipsDifferFromEachOther) {
  for (const std::string& who : kConductors) {
    const Image stay = draw_conductor(who, "MAnimStay", 0.3f, kSize, kSize);
    const Image tact = draw_conductor(who, "MAnimTact", 0.3f, kSize, kSize);
    const Image angry = draw_conductor(who, "MAnimAngry", 0.3f, kSize, kSize);
    EXPECT_GT(mean_difference(stay, tact), 1.0) << who;
    EXPECT_GT(mean_difference(stay, angry), 1.0) << who;
    EXPECT_GT(mean_difference(tact, angry), 1.0) << who;
    // An angry conductor is red in the face: the frame as a whole turns redder.
    const testing::Colour calm = mean_colour(stay);
    const testing::Colour rage = mean_colour(angry);
    EXPECT_GT(rage.r - rage.g, calm.r - calm.g + 2) << who;
  }
}

TEST(Conductors, TheThreeAreDistinctCharacters) {
  for (const std::string& clip : kClips) {
    for (std::size_t a = 0; a < kConductors.size(); ++a) {
      for (std::size_t b = a + 1; b < kConductors.size(); ++b) {
        const Image first = draw_conductor(kConductors[a], clip, 0.5f, kSize, kSize);
        const Image second = draw_conductor(kConductors[b], clip, 0.5f, kSize, kSize);
        EXPECT_GT(mean_difference(first, second), 3.0)
            << kConductors[a] << " and " << kConductors[b] << " look alike in " << clip;
      }
    }
  }
}

TEST(Conductors, PhaseWrapsAroundTheCycle) {
  const Image start = draw_conductor("Maestro2", "MAnimTact", 0.0f, kSize, kSize);
  EXPECT_EQ(draw_conductor("Maestro2", "MAnimTact", 1.0f, kSize, kSize).pixels, start.pixels);
  EXPECT_EQ(draw_conductor("Maestro2", "MAnimTact", -1.0f, kSize, kSize).pixels, start.pixels);
  EXPECT_EQ(draw_conductor("Maestro2", "MAnimTact", 0.25f, kSize, kSize).pixels,
            draw_conductor("Maestro2", "MAnimTact", 2.25f, kSize, kSize).pixels);
  EXPECT_EQ(draw_conductor("Maestro2", "MAnimTact", -0.75f, kSize, kSize).pixels,
            draw_conductor("Maestro2", "MAnimTact", 0.25f, kSize, kSize).pixels);
}

TEST(Conductors, ClipFramesMatchSingleFrames) {
  const std::vector<Image> frames = draw_conductor_clip("Maestro3", "MAnimAngry", 5, 90, 70);
  ASSERT_EQ(frames.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const Image single =
        draw_conductor("Maestro3", "MAnimAngry", static_cast<float>(i) / 5.0f, 90, 70);
    EXPECT_EQ(frames[static_cast<std::size_t>(i)].pixels, single.pixels) << "frame " << i;
  }
}

TEST(Conductors, TinyAndEmptySizes) {
  const Image one = draw_conductor("Maestro1", "MAnimStay", 0.5f, 1, 1);
  EXPECT_EQ(one.pixels.size(), 1u);
  const Image strip = draw_conductor("Maestro1", "MAnimStay", 0.5f, 7, 30);
  EXPECT_EQ(strip.pixels.size(), 7u * 30u);
  EXPECT_GT(painted_pixels(strip), 0);
  EXPECT_TRUE(draw_conductor("Maestro1", "MAnimStay", 0.5f, 0, 10).pixels.empty());
  EXPECT_TRUE(draw_conductor_clip("Maestro1", "MAnimStay", 0, 10, 10).empty());
  EXPECT_EQ(draw_conductor_clip("Maestro1", "MAnimStay", 3, 0, 0).size(), 3u);
}

}  // namespace
}  // namespace podium::art
