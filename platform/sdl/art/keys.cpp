// The twelve on-screen keys: ivory and ebony, each in three looks. Lit keys blaze gold so the
// player sees them at a glance; pressed keys sink and darken.

#include "platform/sdl/art/paint.h"
#include "platform/sdl/art/recipes.h"

namespace podium::art {

namespace {

enum class KeyState { Normal, Lit, Pressed };

// Outline of a key hanging from the fallboard: square top, rounded front corners.
void key_shape(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, 1.5707963267948966);
  cairo_arc(cr, x + r, y + h - r, r, 1.5707963267948966, 3.141592653589793);
  cairo_close_path(cr);
}

void draw_white(cairo_t* cr, double w, double h, KeyState state) {
  const double margin = w * 0.035;
  const double sink = state == KeyState::Pressed ? h * 0.025 : 0.0;
  const double x = margin;
  const double y = sink;
  const double kw = w - 2 * margin;
  const double kh = h - margin - sink - h * 0.01;
  const double r = w * 0.09;

  if (state == KeyState::Lit) {
    key_shape(cr, x, y, kw, kh, r);
    soft_shadow(cr, {.blur = w * 0.08, .colour = with_alpha(palette::gold_light, 0.9)});
    cairo_new_path(cr);
  }
  key_shape(cr, x, y, kw, kh, r);
  if (state != KeyState::Lit) {
    soft_shadow(cr, {.blur = w * 0.03, .dy = h * 0.006, .colour = {0, 0, 0, 0.55}});
  }

  // Body.
  PatternPtr body;
  switch (state) {
    case KeyState::Normal:
      body = linear(
          0, y, 0, y + kh,
          {{0, hex(0xd9ceb4)}, {0.12, palette::ivory}, {0.8, hex(0xfffaf0)}, {1, hex(0xe9dfc8)}});
      break;
    case KeyState::Lit:
      body = linear(
          0, y, 0, y + kh,
          {{0, hex(0xc98a1e)}, {0.25, hex(0xf4c24e)}, {0.75, hex(0xffe58a)}, {1, hex(0xffd45c)}});
      break;
    case KeyState::Pressed:
      body = linear(
          0, y, 0, y + kh,
          {{0, hex(0x8c8470)}, {0.2, hex(0xb3a98f)}, {0.85, hex(0xc9bfa5)}, {1, hex(0xa89e85)}});
      break;
  }
  set_source(cr, body);
  cairo_fill_preserve(cr);

  // Side shading gives the key its rounded ivory volume.
  set_source(
      cr,
      linear(
          x, 0, x + kw, 0,
          {{0, {0, 0, 0, 0.16}}, {0.12, {0, 0, 0, 0}}, {0.88, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.2}}}));
  cairo_fill_preserve(cr);
  const Rgba edge = state == KeyState::Lit ? palette::gold_dark : hex(0x6f6450);
  set_source(cr, with_alpha(edge, 0.8));
  cairo_set_line_width(cr, w * 0.012);
  cairo_stroke(cr);

  // Shadow of the fallboard on the top of the key, deeper when the key is down.
  const double fall = state == KeyState::Pressed ? h * 0.09 : h * 0.04;
  cairo_rectangle(cr, x, y, kw, fall);
  set_source(cr, linear(0, y, 0, y + fall, {{0, {0, 0, 0, 0.55}}, {1, {0, 0, 0, 0}}}));
  cairo_fill(cr);

  // Front lip: the rounded edge the finger meets.
  const double lip = state == KeyState::Pressed ? h * 0.03 : h * 0.06;
  key_shape(cr, x + kw * 0.04, y + kh - lip - h * 0.012, kw * 0.92, lip, r * 0.7);
  const Rgba lip_top = state == KeyState::Lit ? palette::gold_pale : hex(0xffffff);
  set_source(cr, linear(0, y + kh - lip, 0, y + kh,
                        {{0, with_alpha(lip_top, 0.0)},
                         {0.5, with_alpha(lip_top, 0.55)},
                         {1, with_alpha(lip_top, 0.1)}}));
  cairo_fill(cr);

  if (state == KeyState::Lit) {
    // A bright bloom in the lower half and a sparkle line: the key is calling for a press.
    cairo_save(cr);
    key_shape(cr, x, y, kw, kh, r);
    cairo_clip(cr);
    cairo_rectangle(cr, x, y, kw, kh);
    set_source(cr, radial(x + kw / 2, y + kh * 0.72, 0, kw * 0.9,
                          {{0, with_alpha(hex(0xffffff), 0.75)},
                           {0.5, with_alpha(palette::gold_pale, 0.25)},
                           {1, with_alpha(palette::gold_pale, 0)}}));
    cairo_fill(cr);
    cairo_restore(cr);
    key_shape(cr, x + 1, y, kw - 2, kh - 1, r);
    set_source(cr, with_alpha(hex(0xfff6d0), 0.9));
    cairo_set_line_width(cr, w * 0.025);
    cairo_stroke(cr);
  } else if (state == KeyState::Pressed) {
    // Inner shadow on the sides of a key pushed between its neighbours.
    cairo_save(cr);
    key_shape(cr, x, y, kw, kh, r);
    cairo_clip(cr);
    cairo_rectangle(cr, x, y, kw, kh);
    set_source(
        cr,
        linear(
            x, 0, x + kw, 0,
            {{0, {0, 0, 0, 0.3}}, {0.2, {0, 0, 0, 0}}, {0.8, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.3}}}));
    cairo_fill(cr);
    cairo_restore(cr);
  } else {
    // Soft sheen down the middle of the ivory.
    cairo_rectangle(cr, x + kw * 0.3, y + h * 0.06, kw * 0.18, kh * 0.75);
    set_source(cr, linear(x + kw * 0.3, 0, x + kw * 0.48, 0,
                          {{0, {1, 1, 1, 0}}, {0.5, {1, 1, 1, 0.35}}, {1, {1, 1, 1, 0}}}));
    cairo_fill(cr);
  }
}

void draw_black(cairo_t* cr, double w, double h, KeyState state) {
  const double margin = w * 0.06;
  const double sink = state == KeyState::Pressed ? h * 0.03 : 0.0;
  const double x = margin;
  const double y = sink;
  const double kw = w - 2 * margin;
  const double kh = h - margin - sink;
  const double r = w * 0.1;

  key_shape(cr, x, y, kw, kh, r);
  if (state == KeyState::Lit) {
    soft_shadow(cr, {.blur = w * 0.1, .colour = with_alpha(palette::gold_light, 0.95)});
  } else {
    soft_shadow(cr, {.blur = w * 0.05, .dx = w * 0.02, .dy = h * 0.015, .colour = {0, 0, 0, 0.7}});
  }
  PatternPtr body;
  switch (state) {
    case KeyState::Normal:
      body =
          linear(x, 0, x + kw, 0, {{0, hex(0x05060c)}, {0.5, hex(0x1b1f33)}, {1, hex(0x05060c)}});
      break;
    case KeyState::Lit:
      body =
          linear(x, 0, x + kw, 0, {{0, hex(0xa86a10)}, {0.5, hex(0xf0b840)}, {1, hex(0xa86a10)}});
      break;
    case KeyState::Pressed:
      body =
          linear(x, 0, x + kw, 0, {{0, hex(0x000000)}, {0.5, hex(0x0b0c14)}, {1, hex(0x000000)}});
      break;
  }
  set_source(cr, body);
  cairo_fill(cr);

  // The top face: a bevelled, lighter plate ending before the front slope.
  const double inset = kw * 0.12;
  const double face_h = state == KeyState::Pressed ? kh * 0.9 : kh * 0.84;
  rounded_rect(cr, x + inset, y, kw - 2 * inset, face_h, r * 0.6);
  PatternPtr face;
  switch (state) {
    case KeyState::Normal:
      face = linear(0, y, 0, y + face_h,
                    {{0, hex(0x0c0e18)}, {0.7, hex(0x262b44)}, {1, hex(0x3a4062)}});
      break;
    case KeyState::Lit:
      face = linear(0, y, 0, y + face_h,
                    {{0, hex(0xd08e20)}, {0.6, hex(0xffd466)}, {1, hex(0xfff0b0)}});
      break;
    case KeyState::Pressed:
      face = linear(0, y, 0, y + face_h, {{0, hex(0x020205)}, {1, hex(0x151827)}});
      break;
  }
  set_source(cr, face);
  cairo_fill(cr);

  // Gloss streak.
  if (state != KeyState::Pressed) {
    rounded_rect(cr, x + kw * 0.28, y + kh * 0.05, kw * 0.12, face_h * 0.8, kw * 0.06);
    set_source(cr, linear(0, y, 0, y + face_h,
                          {{0, {1, 1, 1, 0}},
                           {0.6, {1, 1, 1, state == KeyState::Lit ? 0.5 : 0.16}},
                           {1, {1, 1, 1, 0}}}));
    cairo_fill(cr);
  }
  if (state == KeyState::Lit) {
    key_shape(cr, x + 1, y, kw - 2, kh - 1, r);
    set_source(cr, with_alpha(palette::gold_pale, 0.95));
    cairo_set_line_width(cr, w * 0.035);
    cairo_stroke(cr);
  }
  // Fallboard shadow.
  cairo_rectangle(cr, x, y, kw, h * 0.05);
  set_source(cr, linear(0, y, 0, y + h * 0.05, {{0, {0, 0, 0, 0.6}}, {1, {0, 0, 0, 0}}}));
  cairo_fill(cr);
}

}  // namespace

void draw_key_white(cairo_t* cr, double w, double h) {
  draw_white(cr, w, h, KeyState::Normal);
}
void draw_key_white_lit(cairo_t* cr, double w, double h) {
  draw_white(cr, w, h, KeyState::Lit);
}
void draw_key_white_pressed(cairo_t* cr, double w, double h) {
  draw_white(cr, w, h, KeyState::Pressed);
}
void draw_key_black(cairo_t* cr, double w, double h) {
  draw_black(cr, w, h, KeyState::Normal);
}
void draw_key_black_lit(cairo_t* cr, double w, double h) {
  draw_black(cr, w, h, KeyState::Lit);
}
void draw_key_black_pressed(cairo_t* cr, double w, double h) {
  draw_black(cr, w, h, KeyState::Pressed);
}

}  // namespace podium::art
