#pragma once

// Where the canvas lies on the page's canvas element: the letterbox in the element's device
// pixels, and how many device pixels make one CSS pixel (the page's input comes in CSS pixels).

#include "platform/letterbox.h"
#include "platform/math.h"

namespace podium::web {

struct WebView {
  Letterbox box{};
  float pixel_ratio = 1;

  // A point given in CSS pixels from the element's top-left corner, on the canvas.
  Vec2 canvas_from_css(float x, float y) const {
    return box.to_canvas({x * pixel_ratio, y * pixel_ratio});
  }
};

}  // namespace podium::web
