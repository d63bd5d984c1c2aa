#include "platform/sdl/draw_op.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace podium::sdl {

bool DrawOp::same_step(const DrawOp& o) const {
  return kind == o.kind && texture == o.texture && src.x == o.src.x && src.y == o.src.y &&
         src.w == o.src.w && src.h == o.src.h && dst.x == o.dst.x && dst.y == o.dst.y &&
         dst.w == o.dst.w && dst.h == o.dst.h && angle == o.angle && flip == o.flip &&
         color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
         color.a == o.color.a && dim.r == o.dim.r && dim.g == o.dim.g && dim.b == o.dim.b &&
         dim.a == o.dim.a;
}

SDL_Rect step_bounds(const SDL_FRect& dst, double angle, const SDL_Rect& clip) {
  double half_w = std::fabs(dst.w) / 2;
  double half_h = std::fabs(dst.h) / 2;
  if (angle != 0) {
    const double rad = angle * std::numbers::pi / 180;
    const double c = std::fabs(std::cos(rad));
    const double s = std::fabs(std::sin(rad));
    const double w = half_w * c + half_h * s;
    half_h = half_w * s + half_h * c;
    half_w = w;
  }
  const double cx = dst.x + dst.w / 2.0;
  const double cy = dst.y + dst.h / 2.0;
  // Filtering may reach a pixel beyond the rectangle's own edge.
  const double x0 = std::floor(cx - half_w) - 1;
  const double y0 = std::floor(cy - half_h) - 1;
  const double x1 = std::ceil(cx + half_w) + 1;
  const double y1 = std::ceil(cy + half_h) + 1;
  const double left = std::max(x0, static_cast<double>(clip.x));
  const double top = std::max(y0, static_cast<double>(clip.y));
  const double right = std::min(x1, static_cast<double>(clip.x) + clip.w);
  const double bottom = std::min(y1, static_cast<double>(clip.y) + clip.h);
  if (!(right > left && bottom > top)) return {};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

}  // namespace podium::sdl
