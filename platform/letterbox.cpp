#include "platform/letterbox.h"

#include <algorithm>

namespace podium {

Letterbox::Letterbox(int pixel_width, int pixel_height)
    : pixel_width_(std::max(1, pixel_width)), pixel_height_(std::max(1, pixel_height)) {
  scale_ = std::min(static_cast<float>(pixel_width_) / kCanvasWidth,
                    static_cast<float>(pixel_height_) / kCanvasHeight);
  offset_x_ = (static_cast<float>(pixel_width_) - kCanvasWidth * scale_) / 2;
  offset_y_ = (static_cast<float>(pixel_height_) - kCanvasHeight * scale_) / 2;
}

PixelRect Letterbox::canvas() const {
  return {offset_x_, offset_y_, kCanvasWidth * scale_, kCanvasHeight * scale_};
}

Vec2 Letterbox::to_pixels(Vec2 p) const {
  return {offset_x_ + (p.x + kCanvasWidth / 2) * scale_,
          offset_y_ + (kCanvasHeight / 2 - p.y) * scale_};
}

PixelRect Letterbox::to_pixels(const Rect& r) const {
  const Vec2 top_left = to_pixels(Vec2{r.left, r.top});
  return {top_left.x, top_left.y, r.width() * scale_, r.height() * scale_};
}

Vec2 Letterbox::to_canvas(Vec2 p) const {
  return {(p.x - offset_x_) / scale_ - kCanvasWidth / 2,
          kCanvasHeight / 2 - (p.y - offset_y_) / scale_};
}

}  // namespace podium
