// Menu widgets: the wide gold-trimmed buttons in three looks, the slider, the selection
// highlight and the tier badges.

#include <algorithm>

#include "platform/sdl/art/paint.h"
#include "platform/sdl/art/recipes.h"

namespace podium::art {

namespace {

enum class ButtonState { Normal, Hover, Pressed };

void wide_button(cairo_t* cr, double w, double h, ButtonState state) {
  const double m = h * 0.1;
  const double sink = state == ButtonState::Pressed ? h * 0.04 : 0;
  const double x = m;
  const double y = m + sink;
  const double bw = w - 2 * m;
  const double bh = h - 2 * m - h * 0.04;
  const double r = bh * 0.32;

  rounded_rect(cr, x, y, bw, bh, r);
  if (state == ButtonState::Hover) {
    soft_shadow(cr, {.blur = m * 0.8, .colour = with_alpha(palette::gold_light, 0.8)});
  } else {
    soft_shadow(cr, {.blur = m * 0.5,
                     .dy = state == ButtonState::Pressed ? m * 0.1 : m * 0.4,
                     .colour = {0, 0, 0, 0.65}});
  }
  const Rgba top = state == ButtonState::Hover     ? hex(0xc23850)
                   : state == ButtonState::Pressed ? hex(0x4a0a18)
                                                   : palette::burgundy_light;
  const Rgba bottom = state == ButtonState::Hover     ? hex(0x7a1428)
                      : state == ButtonState::Pressed ? hex(0x2a050c)
                                                      : palette::burgundy_dark;
  set_source(cr, linear(0, y, 0, y + bh, {{0, top}, {1, bottom}}));
  cairo_fill_preserve(cr);
  // Gold trim: a bright outer rim and a fine inner line.
  set_source(cr, linear(0, y, 0, y + bh,
                        {{0, palette::gold_pale}, {0.5, palette::gold}, {1, palette::gold_dark}}));
  cairo_set_line_width(cr, std::max(1.0, h * 0.045));
  cairo_stroke(cr);
  const double in = h * 0.09;
  rounded_rect(cr, x + in, y + in, bw - 2 * in, bh - 2 * in, r - in);
  set_source(cr, with_alpha(palette::gold_light, state == ButtonState::Pressed ? 0.3 : 0.5));
  cairo_set_line_width(cr, std::max(0.8, h * 0.012));
  cairo_stroke(cr);

  if (state == ButtonState::Pressed) {
    // Inner shadow from the top edge: the face is pushed in.
    rounded_rect(cr, x, y, bw, bh, r);
    set_source(cr, linear(0, y, 0, y + bh * 0.4, {{0, {0, 0, 0, 0.5}}, {1, {0, 0, 0, 0}}}));
    cairo_fill(cr);
  } else {
    // Satin gloss on the upper half.
    rounded_rect(cr, x + in * 0.6, y + in * 0.5, bw - in * 1.2, bh * 0.42, r * 0.8);
    set_source(
        cr, linear(0, y, 0, y + bh * 0.45,
                   {{0, {1, 1, 1, state == ButtonState::Hover ? 0.35 : 0.22}}, {1, {1, 1, 1, 0}}}));
    cairo_fill(cr);
  }
}

void tier_badge(cairo_t* cr, double w, double h, Rgba light, Rgba dark, int stars) {
  const double m = h * 0.08;
  rounded_rect(cr, m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
  soft_shadow(cr, {.blur = m, .dy = m * 0.4, .colour = {0, 0, 0, 0.6}});
  set_source(cr, linear(0, m, 0, h - m, {{0, light}, {1, dark}}));
  cairo_fill_preserve(cr);
  set_source(cr, linear(0, 0, 0, h, {{0, palette::gold_pale}, {1, palette::gold_dark}}));
  cairo_set_line_width(cr, h * 0.06);
  cairo_stroke(cr);
  const double size = h * 0.26;
  const double gap = size * 2.3;
  const double first = w / 2 - gap * (stars - 1) / 2;
  for (int i = 0; i < stars; ++i) star(cr, first + i * gap, h / 2 + h * 0.02, size, 0.45);
  soft_shadow(cr, {.blur = h * 0.05, .colour = with_alpha(palette::gold, 0.8)});
  set_source(cr, linear(0, h * 0.25, 0, h * 0.75, {{0, palette::gold_pale}, {1, palette::gold}}));
  cairo_fill(cr);
}

}  // namespace

void draw_button(cairo_t* cr, double w, double h) {
  wide_button(cr, w, h, ButtonState::Normal);
}
void draw_button_hover(cairo_t* cr, double w, double h) {
  wide_button(cr, w, h, ButtonState::Hover);
}
void draw_button_pressed(cairo_t* cr, double w, double h) {
  wide_button(cr, w, h, ButtonState::Pressed);
}

void draw_slider_track(cairo_t* cr, double w, double h) {
  const double m = h * 0.22;
  rounded_rect(cr, m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
  set_source(cr, linear(0, m, 0, h - m, {{0, hex(0x03040a)}, {1, hex(0x1c2448)}}));
  cairo_fill_preserve(cr);
  set_source(cr, with_alpha(palette::gold, 0.85));
  cairo_set_line_width(cr, h * 0.07);
  cairo_stroke(cr);
  // Tick marks at the quarters.
  for (int i = 1; i < 4; ++i) {
    const double x = m + (w - 2 * m) * i / 4;
    circle(cr, x, h / 2, h * 0.07);
  }
  set_source(cr, with_alpha(palette::gold_light, 0.5));
  cairo_fill(cr);
}

void draw_slider_thumb(cairo_t* cr, double w, double h) {
  circle(cr, w / 2, h / 2, w * 0.4);
  soft_shadow(cr, {.blur = w * 0.05, .dy = h * 0.04, .colour = {0, 0, 0, 0.7}});
  set_source(cr, radial(w * 0.4, h * 0.36, w * 0.02, w * 0.45,
                        {{0, palette::gold_pale}, {0.5, palette::gold}, {1, palette::gold_dark}}));
  cairo_fill(cr);
  circle(cr, w / 2, h / 2, w * 0.2);
  set_source(cr, radial(w / 2, h / 2, 0, w * 0.2,
                        {{0, palette::burgundy_light}, {1, palette::burgundy_dark}}));
  cairo_fill_preserve(cr);
  set_source(cr, with_alpha(palette::gold_dark, 0.9));
  cairo_set_line_width(cr, w * 0.03);
  cairo_stroke(cr);
}

void draw_highlight(cairo_t* cr, double w, double h) {
  const double m = h * 0.12;
  const double r = h * 0.25;
  rounded_rect(cr, m, m, w - 2 * m, h - 2 * m, r);
  soft_shadow(cr, {.blur = m * 0.8,
                   .colour = with_alpha(palette::gold_light, 0.85),
                   .additive = true,
                   .stroke = h * 0.04});
  set_source(
      cr, linear(0, 0, w, 0,
                 {{0, hex(0xf6d983, 0.1)}, {0.5, hex(0xf6d983, 0.24)}, {1, hex(0xf6d983, 0.1)}}));
  cairo_fill_preserve(cr);
  set_source(cr, palette::gold_light);
  cairo_set_line_width(cr, h * 0.04);
  cairo_stroke(cr);
  // Bright sparks on the top edge, inside the frame, clear of what sits at the ends.
  const double spark = std::min(h * 0.16, w * 0.03);
  for (const double x : {w * 0.3, w * 0.7}) {
    star(cr, x, m, spark, 0.3);
  }
  set_source(cr, palette::gold_pale);
  cairo_fill(cr);
}

void draw_tier_low(cairo_t* cr, double w, double h) {
  tier_badge(cr, w, h, hex(0x2e6e6a), hex(0x0f2e34), 1);
}
void draw_tier_middle(cairo_t* cr, double w, double h) {
  tier_badge(cr, w, h, hex(0x3a4e9a), hex(0x141c44), 2);
}
void draw_tier_hard(cairo_t* cr, double w, double h) {
  tier_badge(cr, w, h, palette::burgundy_light, palette::burgundy_dark, 3);
}

}  // namespace podium::art
