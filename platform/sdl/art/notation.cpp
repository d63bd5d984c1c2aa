// Music notation: the staff with its treble clef, the play and dead lines, the three note
// glyphs, the sharp sign and the decorative floating note.

#include <cmath>
#include <numbers>

#include "platform/sdl/art/paint.h"
#include "platform/sdl/art/recipes.h"

namespace podium::art {

namespace {

constexpr Rgba kNoteInk = hex(0xfbf6e6);
constexpr Rgba kNoteEdge = hex(0x1a1426);

// Treble clef centred on its G line at (x, y); `space` is the distance between staff lines.
void treble_clef(cairo_t* cr, double x, double y, double space) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, space, space);
  cairo_move_to(cr, 0.2, -0.25);
  cairo_curve_to(cr, 0.0, -0.45, -0.6, -0.3, -0.6, 0.15);
  cairo_curve_to(cr, -0.6, 0.75, 0.0, 1.05, 0.35, 0.98);
  cairo_curve_to(cr, 0.9, 0.88, 1.0, 0.2, 0.72, -0.22);
  cairo_curve_to(cr, 0.45, -0.62, -0.15, -0.95, -0.4, -1.45);
  cairo_curve_to(cr, -0.75, -2.1, -0.45, -3.0, 0.1, -3.5);
  cairo_curve_to(cr, 0.38, -3.85, 0.5, -4.05, 0.28, -4.12);
  cairo_curve_to(cr, -0.1, -4.2, -0.3, -3.4, -0.18, -2.7);
  cairo_curve_to(cr, 0.02, -1.4, 0.22, 0.8, 0.26, 1.9);
  cairo_curve_to(cr, 0.28, 2.5, -0.12, 2.65, -0.5, 2.35);
  cairo_restore(cr);
}

void clef_dot(cairo_t* cr, double x, double y, double space) {
  circle(cr, x - 0.42 * space, y + 2.12 * space, 0.3 * space);
}

// A note head at (x, y): a tilted ellipse, with its hollow when `hollow`.
void note_head(cairo_t* cr, double x, double y, bool hollow) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -0.38);
  cairo_scale(cr, 14.5, 10);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
  if (hollow) {
    cairo_scale(cr, 1 / 14.5, 1 / 10.0);
    cairo_rotate(cr, 0.1);
    cairo_scale(cr, 10.5, 5.8);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 1, 2 * std::numbers::pi, 0);
    cairo_close_path(cr);
  }
  cairo_restore(cr);
}

enum class Length { Half, Quarter, Eighth };

// Head centred low in the glyph, stem rising on its right; eighths carry a flag.
void note_glyph(cairo_t* cr, Length length) {
  const double hx = 60 * kNoteHeadX;
  const double hy = 90 * kNoteHeadY;
  const double stem_x = hx + 12.6;
  const double stem_top = 8;
  note_head(cr, hx, hy, length == Length::Half);
  rounded_rect(cr, stem_x - 2.2, stem_top, 4.4, hy - stem_top - 2, 1.5);
  if (length == Length::Eighth) {
    cairo_move_to(cr, stem_x + 1.5, stem_top);
    cairo_curve_to(cr, stem_x + 4, stem_top + 14, stem_x + 20, stem_top + 18, stem_x + 18,
                   stem_top + 40);
    cairo_curve_to(cr, stem_x + 17, stem_top + 46, stem_x + 15, stem_top + 50, stem_x + 13,
                   stem_top + 52);
    cairo_curve_to(cr, stem_x + 16, stem_top + 40, stem_x + 12, stem_top + 28, stem_x + 1.5,
                   stem_top + 22);
    cairo_close_path(cr);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  soft_shadow(cr, {.blur = 3, .dx = 1, .dy = 2, .colour = {0, 0, 0, 0.6}});
  cairo_set_line_width(cr, 2.4);
  set_source(cr, kNoteEdge);
  cairo_stroke_preserve(cr);
  set_source(cr, linear(0, 0, 60, 90, {{0, hex(0xffffff)}, {0.6, kNoteInk}, {1, hex(0xe6d6ae)}}));
  cairo_fill(cr);
  // A small gloss on the head.
  cairo_save(cr);
  cairo_translate(cr, hx - 5, hy - 4);
  cairo_rotate(cr, -0.38);
  cairo_scale(cr, 4.5, 2);
  circle(cr, 0, 0, 1);
  cairo_restore(cr);
  set_source(cr, with_alpha(hex(0xffffff), length == Length::Half ? 0 : 0.9));
  cairo_fill(cr);
}

void vertical_line(cairo_t* cr, double w, double h, Rgba core, Rgba glow, bool dashed) {
  const double cx = w / 2;
  cairo_rectangle(cr, 0, 0, w, h);
  set_source(
      cr,
      linear(0, 0, w, 0,
             {{0, with_alpha(glow, 0)}, {0.5, with_alpha(glow, 0.55)}, {1, with_alpha(glow, 0)}}));
  cairo_fill(cr);
  cairo_move_to(cr, cx, h * 0.02);
  cairo_line_to(cr, cx, h * 0.98);
  if (dashed) {
    const double dash[] = {h * 0.05, h * 0.025};
    cairo_set_dash(cr, dash, 2, 0);
  }
  set_source(cr, core);
  cairo_set_line_width(cr, std::max(1.0, w * 0.22));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // Small diamond finials at both ends.
  for (const double y : {h * 0.02 + w * 0.4, h * 0.98 - w * 0.4}) {
    cairo_move_to(cr, cx, y - w * 0.45);
    cairo_line_to(cr, cx + w * 0.45, y);
    cairo_line_to(cr, cx, y + w * 0.45);
    cairo_line_to(cr, cx - w * 0.45, y);
    cairo_close_path(cr);
  }
  set_source(cr, core);
  cairo_fill(cr);
}

}  // namespace

void draw_staff(cairo_t* cr, double w, double h) {
  // A band of dark glass across the screen, hemmed in gold.
  rounded_rect(cr, 0, h * 0.04, w, h * 0.92, h * 0.06);
  set_source(
      cr, linear(0, 0, 0, h,
                 {{0, hex(0x0c1230, 0.78)}, {0.5, hex(0x16204a, 0.7)}, {1, hex(0x0c1230, 0.82)}}));
  cairo_fill(cr);
  for (const double y : {h * 0.05, h * 0.95}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
    set_source(cr, linear(0, 0, w, 0,
                          {{0, with_alpha(palette::gold, 0.2)},
                           {0.15, palette::gold},
                           {0.85, palette::gold},
                           {1, with_alpha(palette::gold, 0.2)}}));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // A faint stage-light sheen across the glass.
  rounded_rect(cr, 0, h * 0.05, w, h * 0.3, h * 0.06);
  set_source(cr, linear(0, h * 0.05, 0, h * 0.35, {{0, {1, 1, 1, 0.06}}, {1, {1, 1, 1, 0}}}));
  cairo_fill(cr);

  const double space = h * 0.12;
  const double mid = h * 0.5;
  for (int i = -2; i <= 2; ++i) {
    const double y = mid + i * space;
    cairo_move_to(cr, h * 0.08, y);
    cairo_line_to(cr, w - h * 0.04, y);
  }
  set_source(cr, linear(0, 0, w, 0,
                        {{0, with_alpha(palette::ivory, 0.85)},
                         {0.8, with_alpha(palette::ivory, 0.7)},
                         {1, with_alpha(palette::ivory, 0.15)}}));
  cairo_set_line_width(cr, std::max(1.5, h * 0.009));
  cairo_stroke(cr);
  // Opening bar line.
  cairo_move_to(cr, h * 0.08, mid - 2 * space);
  cairo_line_to(cr, h * 0.08, mid + 2 * space);
  set_source(cr, with_alpha(palette::ivory, 0.85));
  cairo_set_line_width(cr, h * 0.012);
  cairo_stroke(cr);

  const double clef_x = h * 0.25;
  const double g_line = mid + space;
  treble_clef(cr, clef_x, g_line, space);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, space * 0.26);
  soft_shadow(
      cr, {.blur = space * 0.25, .colour = with_alpha(palette::gold, 0.8), .stroke = space * 0.3});
  set_source(cr, linear(0, g_line - 4.6 * space, 0, g_line + 3 * space,
                        {{0, palette::gold_pale}, {0.5, palette::gold}, {1, palette::gold_dark}}));
  cairo_stroke(cr);
  clef_dot(cr, clef_x, g_line, space);
  cairo_fill(cr);
}

void draw_play_line(cairo_t* cr, double w, double h) {
  vertical_line(cr, w, h, palette::gold_pale, palette::gold, false);
}

void draw_dead_line(cairo_t* cr, double w, double h) {
  vertical_line(cr, w, h, hex(0xff6a5e), hex(0xb01424), true);
}

void draw_note_half(cairo_t* cr, double, double) {
  note_glyph(cr, Length::Half);
}
void draw_note_quarter(cairo_t* cr, double, double) {
  note_glyph(cr, Length::Quarter);
}
void draw_note_eighth(cairo_t* cr, double, double) {
  note_glyph(cr, Length::Eighth);
}

void draw_sharp(cairo_t* cr, double, double) {
  // Two upright strokes and two heavy bars rising to the right.
  for (const double x : {11.0, 19.0}) rounded_rect(cr, x - 1.4, 4 + (x - 11) * -0.2, 2.8, 42, 1.2);
  for (const double y : {18.5, 31.5}) {
    cairo_move_to(cr, 4, y + 3);
    cairo_line_to(cr, 26, y - 3);
    cairo_line_to(cr, 26, y + 2);
    cairo_line_to(cr, 4, y + 8);
    cairo_close_path(cr);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  soft_shadow(cr, {.blur = 2, .dx = 0.8, .dy = 1.5, .colour = {0, 0, 0, 0.6}});
  set_source(cr, kNoteEdge);
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  set_source(cr, kNoteInk);
  cairo_fill(cr);
}

void draw_decor_note(cairo_t* cr, double, double) {
  // Two beamed eighths in glowing gold.
  for (const double x : {18.0, 50.0}) {
    const double y = x < 30 ? 72 : 64;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.38);
    cairo_scale(cr, 11, 8);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    rounded_rect(cr, x + 7.5, x < 30 ? 18 : 10, 4, y - (x < 30 ? 18 : 10), 1.5);
  }
  cairo_move_to(cr, 25.5, 14);
  cairo_line_to(cr, 61.5, 6);
  cairo_line_to(cr, 61.5, 16);
  cairo_line_to(cr, 25.5, 24);
  cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  soft_shadow(cr, {.blur = 6, .colour = with_alpha(palette::gold, 0.7)});
  set_source(cr, linear(10, 5, 60, 85,
                        {{0, palette::gold_pale}, {0.5, palette::gold}, {1, palette::gold_dark}}));
  cairo_fill_preserve(cr);
  set_source(cr, with_alpha(palette::gold_dark, 0.9));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

}  // namespace podium::art
