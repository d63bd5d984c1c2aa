// Rewards and guidance: the completion mark, the result panel's pictures of a win and of a loss,
// and the tutorial's white-gloved pointing hand.

#include <cmath>
#include <numbers>

#include "platform/sdl/art/paint.h"
#include "platform/sdl/art/recipes.h"

namespace podium::art {

namespace {

constexpr double pi = std::numbers::pi;

void golden_star(cairo_t* cr, double cx, double cy, double r) {
  star(cr, cx, cy, r, 0.46);
  soft_shadow(cr, {.blur = r * 0.08, .dy = r * 0.05, .colour = {0, 0, 0, 0.6}});
  set_source(cr, radial(cx - r * 0.2, cy - r * 0.3, r * 0.05, r * 1.1,
                        {{0, palette::gold_pale},
                         {0.45, palette::gold_light},
                         {0.75, palette::gold},
                         {1, palette::gold_dark}}));
  cairo_fill_preserve(cr);
  set_source(cr, hex(0x6a4410));
  cairo_set_line_width(cr, r * 0.05);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // Facets: darker right half of every point gives the star its bevel.
  for (int i = 0; i < 5; ++i) {
    const double a = -pi / 2 + i * 2 * pi / 5;
    const double b = a + pi / 5;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    cairo_line_to(cr, cx + r * 0.46 * std::cos(b), cy + r * 0.46 * std::sin(b));
    cairo_close_path(cr);
  }
  set_source(cr, {0.3, 0.15, 0, 0.22});
  cairo_fill(cr);
}

// A laurel branch curving up from (x, y) on one side.
void laurel(cairo_t* cr, double x, double y, double size, double side) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + side * size * 0.5, y - size * 0.1, x + side * size * 0.75, y - size * 0.5,
                 x + side * size * 0.7, y - size);
  set_source(cr, palette::gold_dark);
  cairo_set_line_width(cr, size * 0.04);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    const double t = (i + 0.5) / 6;
    const double px = x + side * size * (0.15 + 0.6 * std::sin(t * 1.4));
    const double py = y - size * t * 0.95;
    for (const double dir : {-1.0, 1.0}) {
      cairo_save(cr);
      cairo_translate(cr, px, py);
      cairo_rotate(cr, side * (dir * 0.9 - 0.3 + t * 0.6));
      cairo_scale(cr, size * 0.05, size * 0.12);
      circle(cr, 0, -1, 1);
      cairo_restore(cr);
    }
  }
  set_source(cr, linear(0, y - size, 0, y, {{0, palette::gold_pale}, {1, palette::gold}}));
  cairo_fill(cr);
}

}  // namespace

void draw_check_mark(cairo_t* cr, double w, double h) {
  circle(cr, w / 2, h / 2, w * 0.46);
  set_source(cr,
             radial(w / 2, h / 2, 0, w * 0.46, {{0, hex(0xffe8a0, 0.4)}, {1, hex(0xffe8a0, 0)}}));
  cairo_fill(cr);
  golden_star(cr, w / 2, h * 0.52, w * 0.42);
}

void draw_result_star(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  const double cy = h * 0.46;
  // Rays of light turning behind the star.
  for (int i = 0; i < 16; ++i) {
    const double a = i * 2 * pi / 16;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + w * 0.5 * std::cos(a - 0.08), cy + w * 0.5 * std::sin(a - 0.08));
    cairo_line_to(cr, cx + w * 0.5 * std::cos(a + 0.08), cy + w * 0.5 * std::sin(a + 0.08));
    cairo_close_path(cr);
  }
  set_source(cr,
             radial(cx, cy, w * 0.05, w * 0.5,
                    {{0, hex(0xfff0c0, 0.8)}, {0.6, hex(0xffd070, 0.25)}, {1, hex(0xffd070, 0)}}));
  cairo_fill(cr);
  circle(cr, cx, cy, w * 0.3);
  set_source(cr, radial(cx, cy, 0, w * 0.3, {{0, hex(0xfff6d8, 0.7)}, {1, hex(0xffe0a0, 0)}}));
  cairo_fill(cr);
  laurel(cr, cx - w * 0.08, h * 0.92, h * 0.55, -1);
  laurel(cr, cx + w * 0.08, h * 0.92, h * 0.55, 1);
  golden_star(cr, cx, cy, w * 0.3);
  // Sparkles.
  const double sparks[][3] = {
      {0.2, 0.18, 0.05}, {0.82, 0.22, 0.04}, {0.86, 0.62, 0.03}, {0.14, 0.6, 0.035}};
  for (const auto& s : sparks) {
    const double x = w * s[0], y = h * s[1], r = w * s[2];
    cairo_move_to(cr, x, y - r * 2);
    cairo_curve_to(cr, x, y - r * 0.3, x + r * 0.3, y, x + r * 2, y);
    cairo_curve_to(cr, x + r * 0.3, y, x, y + r * 0.3, x, y + r * 2);
    cairo_curve_to(cr, x, y + r * 0.3, x - r * 0.3, y, x - r * 2, y);
    cairo_curve_to(cr, x - r * 0.3, y, x, y - r * 0.3, x, y - r * 2);
    cairo_close_path(cr);
  }
  set_source(cr, hex(0xfffbe8));
  cairo_fill(cr);
  // Ribbon under the wreath.
  cairo_move_to(cr, cx - w * 0.12, h * 0.9);
  cairo_line_to(cr, cx + w * 0.12, h * 0.9);
  cairo_line_to(cr, cx + w * 0.16, h * 0.99);
  cairo_line_to(cr, cx + w * 0.08, h * 0.96);
  cairo_line_to(cr, cx, h * 0.93);
  cairo_line_to(cr, cx - w * 0.08, h * 0.96);
  cairo_line_to(cr, cx - w * 0.16, h * 0.99);
  cairo_close_path(cr);
  set_source(cr,
             linear(0, h * 0.9, 0, h, {{0, palette::burgundy_light}, {1, palette::burgundy_dark}}));
  cairo_fill(cr);
}

// The picture of a loss: the wreath has wilted, its branches hang and shed their leaves, and
// the star lies cracked and dull at its foot, with no light behind it.
void draw_result_wilted(cairo_t* cr, double w, double h) {
  const Rgba withered = hex(0xa08e6a);
  const Rgba withered_dark = hex(0x65563c);
  const Rgba dull = hex(0x9e9886);
  // A dim, cold halo instead of the winner's rays.
  circle(cr, w / 2, h * 0.5, w * 0.42);
  set_source(
      cr, radial(w / 2, h * 0.5, 0, w * 0.42, {{0, hex(0x4a5578, 0.35)}, {1, hex(0x4a5578, 0)}}));
  cairo_fill(cr);
  // Two drooping branches: up from the foot, over, and hanging down at their tips.
  for (const double side : {-1.0, 1.0}) {
    const double px[4] = {w / 2 + side * w * 0.05, w / 2 + side * w * 0.16, w / 2 + side * w * 0.36,
                          w / 2 + side * w * 0.38};
    const double py[4] = {h * 0.9, h * 0.3, h * 0.16, h * 0.5};
    auto along = [&](const double(&v)[4], double t) {
      const double u = 1 - t;
      return u * u * u * v[0] + 3 * u * u * t * v[1] + 3 * u * t * t * v[2] + t * t * t * v[3];
    };
    cairo_move_to(cr, px[0], py[0]);
    cairo_curve_to(cr, px[1], py[1], px[2], py[2], px[3], py[3]);
    set_source(cr, withered_dark);
    cairo_set_line_width(cr, w * 0.022);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Curled leaves hanging from the branch, smaller towards its tip.
    for (int i = 0; i < 6; ++i) {
      const double t = 0.2 + 0.14 * i;
      cairo_save(cr);
      cairo_translate(cr, along(px, t), along(py, t));
      cairo_rotate(cr, pi + side * (0.35 + 0.12 * i) * (i % 2 == 0 ? 1 : -0.6));
      const double size = 1 - 0.08 * i;
      cairo_scale(cr, w * 0.026 * size, w * 0.065 * size);
      circle(cr, 0, -1, 1);
      cairo_restore(cr);
    }
    set_source(cr, linear(0, h * 0.15, 0, h * 0.9, {{0, withered}, {1, withered_dark}}));
    cairo_fill(cr);
  }
  // Leaves that have fallen.
  const double fallen[][3] = {{0.22, 0.82, 0.6}, {0.8, 0.86, -0.9}, {0.64, 0.94, 1.8}};
  for (const auto& f : fallen) {
    cairo_save(cr);
    cairo_translate(cr, w * f[0], h * f[1]);
    cairo_rotate(cr, f[2]);
    cairo_scale(cr, w * 0.026, w * 0.06);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
  }
  set_source(cr, with_alpha(withered, 0.8));
  cairo_fill(cr);
  // The star, fallen on its side, grey, with a crack across it.
  const double cx = w / 2;
  const double cy = h * 0.6;
  const double r = w * 0.24;
  star(cr, cx, cy, r, 0.46, 0.5);
  soft_shadow(cr, {.blur = r * 0.08, .dy = r * 0.05, .colour = {0, 0, 0, 0.6}});
  set_source(cr, radial(cx - r * 0.2, cy - r * 0.3, r * 0.05, r * 1.1,
                        {{0, hex(0xd4cebc)}, {0.6, dull}, {1, hex(0x5e5a50)}}));
  cairo_fill_preserve(cr);
  set_source(cr, hex(0x302c24));
  cairo_set_line_width(cr, r * 0.05);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - r * 0.55, cy - r * 0.55);
  cairo_line_to(cr, cx - r * 0.1, cy - r * 0.12);
  cairo_line_to(cr, cx - r * 0.28, cy + r * 0.08);
  cairo_line_to(cr, cx + r * 0.2, cy + r * 0.42);
  cairo_line_to(cr, cx + r * 0.12, cy + r * 0.62);
  set_source(cr, hex(0x1c1a16));
  cairo_set_line_width(cr, r * 0.07);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // A torn ribbon, dark and faded.
  cairo_move_to(cr, cx - w * 0.12, h * 0.88);
  cairo_line_to(cr, cx + w * 0.1, h * 0.9);
  cairo_line_to(cr, cx + w * 0.12, h * 0.99);
  cairo_line_to(cr, cx + w * 0.04, h * 0.94);
  cairo_line_to(cr, cx - w * 0.06, h * 0.95);
  cairo_line_to(cr, cx - w * 0.15, h * 0.985);
  cairo_close_path(cr);
  set_source(cr, linear(0, h * 0.88, 0, h, {{0, hex(0x5a2a32)}, {1, hex(0x2a1216)}}));
  cairo_fill(cr);
}

void draw_tutorial_hand(cairo_t* cr, double, double) {
  // A conductor's white glove pointing down, the index finger's tip at the bottom centre.
  const Rgba glove_shade = hex(0xc9cbd6);
  const Rgba edge = hex(0x2a2c3a);
  // Outline first, then the fill over its inner half: overlapping parts merge cleanly.
  auto glove_part = [&] {
    set_source(cr, edge);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    set_source(cr,
               linear(30, 0, 92, 0, {{0, hex(0xffffff)}, {0.6, hex(0xf2f2f6)}, {1, glove_shade}}));
    cairo_fill(cr);
  };

  // Back of the hand and the pointing finger.
  rounded_rect(cr, 30, 24, 60, 54, 17);
  rounded_rect(cr, 48, 56, 21, 82, 10.5);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  soft_shadow(cr, {.blur = 5, .dx = 3, .dy = 5, .colour = {0, 0, 0, 0.55}});
  glove_part();
  // The other three fingers curled under, beside the pointing one.
  for (int i = 0; i < 3; ++i) {
    rounded_rect(cr, 64, 56 + i * 10.5, 24 - i * 2.0, 13, 6.5);
    glove_part();
  }
  // Thumb folded across the front.
  cairo_save(cr);
  cairo_translate(cr, 41, 62);
  cairo_rotate(cr, -0.55);
  rounded_rect(cr, -7.5, -20, 15, 40, 7.5);
  cairo_restore(cr);
  glove_part();
  // Seams on the back of the glove and the knuckle crease of the finger.
  for (const double x : {50.0, 60.0, 70.0}) {
    cairo_move_to(cr, x, 30);
    cairo_line_to(cr, x + 1, 48);
  }
  cairo_move_to(cr, 52, 104);
  cairo_line_to(cr, 65, 104);
  set_source(cr, with_alpha(glove_shade, 0.95));
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Burgundy cuff with gold trim and buttons.
  rounded_rect(cr, 26, 2, 68, 28, 6);
  set_source(cr, linear(0, 2, 0, 30, {{0, palette::burgundy_light}, {1, palette::burgundy_dark}}));
  cairo_fill_preserve(cr);
  set_source(cr, palette::gold);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (const double x : {42.0, 60.0, 78.0}) circle(cr, x, 16, 3.2);
  set_source(cr, palette::gold_light);
  cairo_fill(cr);
}

}  // namespace podium::art
