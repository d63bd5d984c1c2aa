#pragma once

#include "platform/backend.h"
#include "platform/math.h"

namespace podium {

// A rectangle in output pixels (x right, y down).
struct PixelRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
};

// Where the 1280 x 720 canvas (origin at the centre, y up) lies in the output: scaled to fit
// the output's pixels whole and centred, with bars on the sides that do not fit.
class Letterbox {
 public:
  static constexpr float kCanvasWidth = Backend::kCanvasWidth;
  static constexpr float kCanvasHeight = Backend::kCanvasHeight;

  Letterbox() : Letterbox(1280, 720) {}
  Letterbox(int pixel_width, int pixel_height);

  int pixel_width() const { return pixel_width_; }
  int pixel_height() const { return pixel_height_; }
  // Output pixels per canvas unit.
  float scale() const { return scale_; }
  // The canvas itself in output pixels.
  PixelRect canvas() const;

  Vec2 to_pixels(Vec2 canvas_point) const;
  PixelRect to_pixels(const Rect& canvas_rect) const;
  Vec2 to_canvas(Vec2 pixel_point) const;

 private:
  int pixel_width_;
  int pixel_height_;
  float scale_;
  float offset_x_;
  float offset_y_;
};

}  // namespace podium
