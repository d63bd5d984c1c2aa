#include "platform/letterbox.h"

#include <gtest/gtest.h>

namespace podium {
namespace {

struct FitCase {
  int width;
  int height;
  float scale;
  float left;  // canvas left edge in pixels
  float top;   // canvas top edge in pixels
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, CanvasIsScaledWholeAndCentred) {
  const FitCase c = GetParam();
  const Letterbox box(c.width, c.height);
  EXPECT_FLOAT_EQ(box.scale(), c.scale);
  const Vec2 top_left = box.to_pixels(Vec2{-640, 360});
  EXPECT_FLOAT_EQ(top_left.x, c.left);
  EXPECT_FLOAT_EQ(top_left.y, c.top);
  const Vec2 bottom_right = box.to_pixels(Vec2{640, -360});
  EXPECT_FLOAT_EQ(bottom_right.x, static_cast<float>(c.width) - c.left);
  EXPECT_FLOAT_EQ(bottom_right.y, static_cast<float>(c.height) - c.top);
  const Vec2 centre = box.to_pixels(Vec2{0, 0});
  EXPECT_FLOAT_EQ(centre.x, static_cast<float>(c.width) / 2);
  EXPECT_FLOAT_EQ(centre.y, static_cast<float>(c.height) / 2);
}

INSTANTIATE_TEST_SUITE_P(Outputs, LetterboxFit,
                         ::testing::Values(FitCase{1280, 720, 1, 0, 0},     // exact
                                           FitCase{2560, 1440, 2, 0, 0},    // high density
                                           FitCase{1920, 720, 1, 320, 0},   // bars at the sides
                                           FitCase{1280, 1024, 1, 0, 152},  // bars above, below
                                           FitCase{640, 480, 0.5f, 0, 60}));

TEST(Letterbox, PixelsAndCanvasRoundTripWithYUp) {
  const Letterbox box(1000, 900);
  for (Vec2 p : {Vec2{0, 0}, Vec2{-640, 360}, Vec2{123.5f, -77.25f}, Vec2{700, 150}}) {
    const Vec2 back = box.to_canvas(box.to_pixels(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  // Up on the canvas is up on the screen: a higher y gives a smaller pixel row.
  EXPECT_LT(box.to_pixels(Vec2{0, 100}).y, box.to_pixels(Vec2{0, -100}).y);
  const PixelRect r = box.to_pixels(Rect{-100, 50, 100, 150});
  EXPECT_FLOAT_EQ(r.w, 200 * box.scale());
  EXPECT_FLOAT_EQ(r.h, 100 * box.scale());
  EXPECT_FLOAT_EQ(r.y, box.to_pixels(Vec2{0, 150}).y);
}

}  // namespace
}  // namespace podium
