// The game's application icon: a night-blue tile in a gold frame, a golden pair of beamed
// notes above three keys of ivory and ebony, the middle one lit. Drawn with plain vector
// operations only (no blurred shadows), so the same recipe makes the pixel icons and the
// scalable one.

#include "platform/sdl/art/paint.h"
#include "platform/sdl/art/recipes.h"

namespace podium::art {

namespace {

constexpr double kSize = 256;  // design units of the square tile

void tile(cairo_t* cr) {
  rounded_rect(cr, 8, 8, kSize - 16, kSize - 16, 52);
  set_source(cr, radial(kSize * 0.5, kSize * 0.32, 10, 210,
                        {{0, palette::navy_light}, {0.55, palette::navy}, {1, palette::night}}));
  cairo_fill_preserve(cr);
  set_source(cr, linear(0, 8, 0, kSize - 8,
                        {{0, palette::gold_pale}, {0.45, palette::gold}, {1, palette::gold_dark}}));
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
}

void keys(cairo_t* cr) {
  constexpr double top = 150, bottom = 222, left = 44, width = 56, gap = 4;
  for (int k = 0; k < 3; ++k) {
    const double x = left + k * (width + gap);
    rounded_rect(cr, x, top, width, bottom - top, 8);
    if (k == 1)
      set_source(cr, linear(0, top, 0, bottom, {{0, palette::gold_pale}, {1, palette::gold}}));
    else
      set_source(cr, linear(0, top, 0, bottom, {{0, palette::ivory}, {1, palette::ivory_shade}}));
    cairo_fill_preserve(cr);
    set_source(cr, palette::gold_dark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  for (const double x : {left + width - 14, left + 2 * width + gap - 14}) {
    rounded_rect(cr, x + gap / 2, top - 2, 28, 44, 5);
    set_source(cr, linear(0, top, 0, top + 44, {{0, palette::navy_light}, {1, palette::ink}}));
    cairo_fill(cr);
  }
}

void notes(cairo_t* cr) {
  for (const double x : {86.0, 160.0}) {
    const double y = x < 100 ? 116 : 104;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.38);
    cairo_scale(cr, 21, 15);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    const double stem_top = x < 100 ? 46 : 34;
    rounded_rect(cr, x + 13, stem_top, 8, y - stem_top, 3);
  }
  cairo_move_to(cr, 99, 44);
  cairo_line_to(cr, 181, 26);
  cairo_line_to(cr, 181, 46);
  cairo_line_to(cr, 99, 64);
  cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  set_source(cr, linear(0, 26, 0, 130, {{0, palette::gold_pale}, {1, palette::gold}}));
  cairo_fill_preserve(cr);
  set_source(cr, palette::gold_dark);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

}  // namespace

void draw_app_icon(cairo_t* cr, double, double) {
  tile(cr);
  keys(cr);
  notes(cr);
}

}  // namespace podium::art
