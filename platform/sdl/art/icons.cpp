// Round gold-rimmed button faces carrying the control symbols.

#include <cmath>
#include <numbers>

#include "platform/sdl/art/paint.h"
#include "platform/sdl/art/recipes.h"

namespace podium::art {

namespace {

constexpr double kC = 40;  // centre of the 80 x 80 face
constexpr double pi = std::numbers::pi;

void button_face(cairo_t* cr) {
  circle(cr, kC, kC, 35);
  soft_shadow(cr, {.blur = 3, .dy = 2, .colour = {0, 0, 0, 0.6}});
  set_source(cr, linear(0, 5, 0, 75,
                        {{0, palette::gold_pale}, {0.4, palette::gold}, {1, palette::gold_dark}}));
  cairo_fill(cr);
  circle(cr, kC, kC, 30.5);
  set_source(cr, radial(kC - 8, kC - 12, 2, 38,
                        {{0, palette::navy_light}, {0.6, palette::navy}, {1, palette::night}}));
  cairo_fill(cr);
  // Glass highlight on the top of the face.
  cairo_save(cr);
  cairo_translate(cr, kC, kC - 14);
  cairo_scale(cr, 22, 12);
  circle(cr, 0, 0, 1);
  cairo_restore(cr);
  set_source(cr, linear(0, kC - 26, 0, kC - 2, {{0, {1, 1, 1, 0.22}}, {1, {1, 1, 1, 0}}}));
  cairo_fill(cr);
}

// Fills the current path as a symbol: ivory-gold with a dark edge and a faint glow.
void symbol_fill(cairo_t* cr) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  soft_shadow(cr, {.blur = 3, .colour = with_alpha(palette::gold, 0.6)});
  set_source(cr, linear(0, 18, 0, 62, {{0, hex(0xfffaf0)}, {1, palette::gold_light}}));
  cairo_fill_preserve(cr);
  set_source(cr, with_alpha(palette::gold_dark, 0.8));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Strokes the current path as a symbol of the given width.
void symbol_stroke(cairo_t* cr, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  soft_shadow(cr, {.blur = 3, .colour = with_alpha(palette::gold, 0.6), .stroke = width});
  set_source(cr, linear(0, 18, 0, 62, {{0, hex(0xfffaf0)}, {1, palette::gold_light}}));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

}  // namespace

void draw_icon_pause(cairo_t* cr, double, double) {
  button_face(cr);
  rounded_rect(cr, 27, 24, 10, 32, 3);
  rounded_rect(cr, 43, 24, 10, 32, 3);
  symbol_fill(cr);
}

void draw_icon_resume(cairo_t* cr, double, double) {
  button_face(cr);
  cairo_move_to(cr, 31, 22);
  cairo_line_to(cr, 58, 40);
  cairo_line_to(cr, 31, 58);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  symbol_fill(cr);
}

void draw_icon_replay(cairo_t* cr, double, double) {
  button_face(cr);
  cairo_arc(cr, kC, kC, 15, -pi * 0.35, pi * 1.45);
  symbol_stroke(cr, 6);
  // Arrow head at the open end of the circle.
  const double a = -pi * 0.35;
  const double ex = kC + 15 * std::cos(a);
  const double ey = kC + 15 * std::sin(a);
  cairo_move_to(cr, ex + 9, ey + 3);
  cairo_line_to(cr, ex - 5, ey + 7);
  cairo_line_to(cr, ex - 1, ey - 8);
  cairo_close_path(cr);
  symbol_fill(cr);
}

void draw_icon_stop(cairo_t* cr, double, double) {
  button_face(cr);
  rounded_rect(cr, 26, 26, 28, 28, 4);
  symbol_fill(cr);
}

void draw_icon_back(cairo_t* cr, double, double) {
  button_face(cr);
  cairo_move_to(cr, 54, 40);
  cairo_line_to(cr, 30, 40);
  cairo_move_to(cr, 40, 28);
  cairo_line_to(cr, 27, 40);
  cairo_line_to(cr, 40, 52);
  symbol_stroke(cr, 7);
}

void draw_icon_settings(cairo_t* cr, double, double) {
  button_face(cr);
  // A gear of eight teeth with a hole in the middle.
  const int teeth = 8;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = i * 2 * pi / (teeth * 4);
    const double r = (i % 4 < 2) ? 21 : 15.5;
    cairo_line_to(cr, kC + r * std::cos(a + pi / (teeth * 4)),
                  kC + r * std::sin(a + pi / (teeth * 4)));
  }
  cairo_close_path(cr);
  circle(cr, kC, kC, 6.5);
  symbol_fill(cr);
}

void draw_icon_close(cairo_t* cr, double, double) {
  button_face(cr);
  cairo_move_to(cr, 29, 29);
  cairo_line_to(cr, 51, 51);
  cairo_move_to(cr, 51, 29);
  cairo_line_to(cr, 29, 51);
  symbol_stroke(cr, 7);
}

}  // namespace podium::art
