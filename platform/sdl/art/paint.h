#pragma once

// Drawing helpers shared by every recipe: the palette of the concert hall, colour sources,
// gradients, rounded shapes and soft (blurred) shadows and glows.

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/sdl/art/canvas.h"

namespace podium::art {

struct Rgba {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 1;
};

constexpr Rgba hex(std::uint32_t rgb, double alpha = 1.0) {
  return {static_cast<double>((rgb >> 16) & 0xff) / 255.0,
          static_cast<double>((rgb >> 8) & 0xff) / 255.0, static_cast<double>(rgb & 0xff) / 255.0,
          alpha};
}
constexpr Rgba with_alpha(Rgba c, double alpha) {
  return {c.r, c.g, c.b, alpha};
}
// Linear blend from a (t = 0) to b (t = 1), alpha included.
constexpr Rgba mix(Rgba a, Rgba b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// The concert hall at night: deep navy and burgundy, warm gold, ivory and stage light.
namespace palette {
inline constexpr Rgba night = hex(0x070a1c);
inline constexpr Rgba navy = hex(0x111a3e);
inline constexpr Rgba navy_light = hex(0x26336a);
inline constexpr Rgba burgundy_dark = hex(0x3a0812);
inline constexpr Rgba burgundy = hex(0x7a1428);
inline constexpr Rgba burgundy_light = hex(0xb02a40);
inline constexpr Rgba gold_dark = hex(0x7d5716);
inline constexpr Rgba gold = hex(0xd4a23c);
inline constexpr Rgba gold_light = hex(0xf6d983);
inline constexpr Rgba gold_pale = hex(0xfff2c4);
inline constexpr Rgba ivory = hex(0xf7efdc);
inline constexpr Rgba ivory_shade = hex(0xcfc2a4);
inline constexpr Rgba ink = hex(0x12131c);
inline constexpr Rgba stage_light = hex(0xffe2a8);
inline constexpr Rgba red = hex(0xd32a32);
inline constexpr Rgba red_dark = hex(0x6e0c14);
inline constexpr Rgba wood = hex(0x6b3a1e);
inline constexpr Rgba wood_dark = hex(0x2e160a);
}  // namespace palette

struct PathDeleter {
  void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
};
using PathPtr = std::unique_ptr<cairo_path_t, PathDeleter>;

using Stops = std::initializer_list<std::pair<double, Rgba>>;

void set_source(cairo_t* cr, Rgba c);
PatternPtr linear(double x0, double y0, double x1, double y1, Stops stops);
PatternPtr radial(double cx, double cy, double r0, double r1, Stops stops);
// A radial gradient stretched to an ellipse of radii (rx, ry) around (cx, cy); offsets run
// from the centre (0) to the rim (1).
PatternPtr elliptical(double cx, double cy, double rx, double ry, Stops stops);
// Sets the pattern as source (the context keeps its own reference).
void set_source(cairo_t* cr, const PatternPtr& pattern);

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
// A five-pointed star; inner is the ratio of inner to outer radius.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation = 0);
// A heart whose bounding box is roughly w x h, centred at (cx, cy).
void heart(cairo_t* cr, double cx, double cy, double w, double h);

// A blurred copy of the current path, filled with `colour`, offset by (dx, dy) and drawn beneath
// what follows; `blur` is the blur radius in user units. The current path is kept. With
// `additive`, the colour is added to what is there (a glow) instead of laid over it.
struct Shadow {
  double blur = 4;
  double dx = 0;
  double dy = 0;
  Rgba colour = {0, 0, 0, 0.5};
  bool additive = false;
  // When positive, the shadow is of the path stroked with this width (round caps) instead of
  // the filled path: a glow around a line.
  double stroke = 0;
};
void soft_shadow(cairo_t* cr, const Shadow& shadow);

}  // namespace podium::art
