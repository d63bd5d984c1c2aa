// The lives bar, its heart and the progress bar. Each fill lines up with the inside of its
// frame, so a fill cropped from the right sits exactly in the trough.

#include <algorithm>

#include "platform/sdl/art/paint.h"
#include "platform/sdl/art/recipes.h"

namespace podium::art {

namespace {

// The trough of a bar frame, and the inset at which its fill sits.
constexpr double kInsetRatio = 0.2;

void bar_frame(cairo_t* cr, double w, double h) {
  const double r = h / 2;
  rounded_rect(cr, 1, 1, w - 2, h - 2, r);
  set_source(
      cr, linear(0, 0, 0, h,
                 {{0, hex(0x05060f, 0.92)}, {0.6, hex(0x141a38, 0.9)}, {1, hex(0x1e2650, 0.9)}}));
  cairo_fill_preserve(cr);
  set_source(cr, linear(0, 0, 0, h,
                        {{0, palette::gold_light}, {0.5, palette::gold}, {1, palette::gold_dark}}));
  cairo_set_line_width(cr, std::max(1.0, h * 0.08));
  cairo_stroke(cr);
  // Inner shadow along the top of the trough.
  const double inset = h * kInsetRatio;
  rounded_rect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r - inset);
  set_source(cr, linear(0, inset, 0, h - inset, {{0, {0, 0, 0, 0.6}}, {0.5, {0, 0, 0, 0}}}));
  cairo_fill(cr);
}

void bar_fill(cairo_t* cr, double w, double h, Rgba light, Rgba mid, Rgba dark) {
  const double inset = h * kInsetRatio;
  const double r = h / 2 - inset;
  rounded_rect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r);
  set_source(cr, linear(0, inset, 0, h - inset, {{0, light}, {0.45, mid}, {1, dark}}));
  cairo_fill(cr);
  // Glossy highlight on the upper half.
  rounded_rect(cr, inset + r * 0.5, inset + (h - 2 * inset) * 0.1, w - 2 * inset - r,
               (h - 2 * inset) * 0.35, r * 0.5);
  set_source(cr, linear(0, inset, 0, h / 2, {{0, {1, 1, 1, 0.55}}, {1, {1, 1, 1, 0.05}}}));
  cairo_fill(cr);
}

}  // namespace

void draw_lives_frame(cairo_t* cr, double w, double h) {
  bar_frame(cr, w, h);
}

void draw_lives_fill(cairo_t* cr, double w, double h) {
  bar_fill(cr, w, h, hex(0xff8a80), palette::red, palette::red_dark);
}

void draw_progress_frame(cairo_t* cr, double w, double h) {
  bar_frame(cr, w, h);
}

void draw_progress_fill(cairo_t* cr, double w, double h) {
  bar_fill(cr, w, h, palette::gold_pale, palette::gold, palette::gold_dark);
}

void draw_heart(cairo_t* cr, double w, double h) {
  heart(cr, w / 2, h * 0.53, w * 0.84, h * 0.78);
  soft_shadow(cr, {.blur = w * 0.05, .dy = h * 0.03, .colour = {0, 0, 0, 0.6}});
  set_source(cr, radial(w * 0.38, h * 0.36, w * 0.02, w * 0.55,
                        {{0, hex(0xff9a90)}, {0.45, palette::red}, {1, palette::red_dark}}));
  cairo_fill_preserve(cr);
  set_source(cr, linear(0, 0, w, h, {{0, palette::gold_light}, {1, palette::gold_dark}}));
  cairo_set_line_width(cr, w * 0.045);
  cairo_stroke(cr);
  // Shine on the upper left lobe.
  cairo_save(cr);
  cairo_translate(cr, w * 0.33, h * 0.33);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, w * 0.1, h * 0.055);
  circle(cr, 0, 0, 1);
  cairo_restore(cr);
  set_source(cr, {1, 1, 1, 0.7});
  cairo_fill(cr);
}

}  // namespace podium::art
