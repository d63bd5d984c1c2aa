// The concert hall at night behind everything, the translucent panels of the menus and the
// game's title logo.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/sdl/art/paint.h"
#include "platform/sdl/art/recipes.h"

namespace podium::art {

namespace {

// A small deterministic generator for scattered details (lights, dust), the same on every run.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
  }

 private:
  std::uint32_t state_;
};

// Paints layers that are nothing but smooth gradients: drawn at an eighth of the resolution and
// scaled up, which the eye cannot tell from full resolution at a fraction of the cost.
template <class Draw>
void paint_smooth(cairo_t* cr, double w, double h, Draw draw) {
  double dw = w, dh = h;
  cairo_user_to_device_distance(cr, &dw, &dh);
  const int sw = std::max(2, static_cast<int>(std::ceil(std::abs(dw) / 8)));
  const int sh = std::max(2, static_cast<int>(std::ceil(std::abs(dh) / 8)));
  SurfacePtr small(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh));
  {
    ContextPtr sc(cairo_create(small.get()));
    cairo_scale(sc.get(), sw / w, sh / h);
    draw(sc.get());
  }
  cairo_save(cr);
  cairo_scale(cr, w / sw, h / sh);
  cairo_set_source_surface(cr, small.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, sw, sh);
  cairo_fill(cr);
  cairo_restore(cr);
}

void draw_balconies(cairo_t* cr, double w, double h) {
  // A tier of boxes curving round the back of the hall, its rail lit by small lamps.
  for (int tier = 0; tier < 1; ++tier) {
    const double y = h * (0.2 + 0.15 * tier);
    const double sag = h * 0.05;
    cairo_move_to(cr, 0, y - sag);
    cairo_curve_to(cr, w * 0.3, y + sag, w * 0.7, y + sag, w, y - sag);
    cairo_line_to(cr, w, y - sag + h * 0.05);
    cairo_curve_to(cr, w * 0.7, y + sag + h * 0.05, w * 0.3, y + sag + h * 0.05, 0,
                   y - sag + h * 0.05);
    cairo_close_path(cr);
    set_source(cr,
               linear(0, y, 0, y + h * 0.08, {{0, hex(0x3a0c18, 0.9)}, {1, hex(0x1a0610, 0.9)}}));
    cairo_fill(cr);
    // Gold rail along the top of the balcony front.
    cairo_move_to(cr, 0, y - sag);
    cairo_curve_to(cr, w * 0.3, y + sag, w * 0.7, y + sag, w, y - sag);
    set_source(cr, with_alpha(palette::gold, 0.55));
    cairo_set_line_width(cr, h * 0.004);
    cairo_stroke(cr);
    // Lamps along the rail.
    const int lamps = 14;
    for (int i = 0; i <= lamps; ++i) {
      const double t = static_cast<double>(i) / lamps;
      // Point on the Bezier rail at t.
      const double u = 1 - t;
      const double px = 3 * u * u * t * w * 0.3 + 3 * u * t * t * w * 0.7 + t * t * t * w;
      const double py = u * u * u * (y - sag) + 3 * u * u * t * (y + sag) +
                        3 * u * t * t * (y + sag) + t * t * t * (y - sag);
      const double r = h * 0.018;
      circle(cr, px, py + h * 0.025, r);
      set_source(
          cr,
          radial(px, py + h * 0.025, 0, r,
                 {{0, hex(0xfff0c0, 0.9)}, {0.25, hex(0xffc860, 0.45)}, {1, hex(0xffa030, 0)}}));
      cairo_fill(cr);
    }
  }
}

// The hall's organ in the dark behind the stage: dim gold pipes rising in three towers.
void draw_back_organ(cairo_t* cr, double w, double h) {
  const double base = h * 0.7;
  const int pipes = 25;
  const double left = w * 0.3;
  const double span = w * 0.4;
  const double pw = span / pipes;
  for (int i = 0; i < pipes; ++i) {
    // Three towers: tall in the middle, lower to the sides, each peaking at its centre.
    const double t = (i + 0.5) / pipes;
    const double tower = std::abs(std::fmod(t * 3, 1.0) - 0.5) * 2;  // 0 at a tower's centre
    const double middle = std::abs(t - 0.5) < 1.0 / 6 ? 1.0 : 0.75;
    const double top = base - h * (0.18 + 0.16 * middle) * (1 - 0.35 * tower);
    rounded_rect(cr, left + i * pw + pw * 0.12, top, pw * 0.76, base - top, pw * 0.38);
  }
  set_source(
      cr, linear(left, 0, left + span, 0,
                 {{0, hex(0xd4a23c, 0.10)}, {0.5, hex(0xf6d983, 0.26)}, {1, hex(0xd4a23c, 0.10)}}));
  cairo_fill(cr);
  // The pipe mouths: a row of small dark marks.
  for (int i = 0; i < pipes; ++i) {
    circle(cr, left + (i + 0.5) * pw, base - h * 0.05, pw * 0.18);
  }
  set_source(cr, hex(0x000000, 0.35));
  cairo_fill(cr);
}

void draw_stage(cairo_t* cr, double w, double h) {
  const double top = h * 0.7;
  cairo_rectangle(cr, 0, top, w, h - top);
  set_source(cr,
             linear(0, top, 0, h, {{0, hex(0x4a2612)}, {0.4, hex(0x2c160a)}, {1, hex(0x120804)}}));
  cairo_fill(cr);
  // Floorboards running towards the back of the stage.
  for (int i = -12; i <= 12; ++i) {
    const double x_back = w / 2 + i * w * 0.035;
    const double x_front = w / 2 + i * w * 0.09;
    cairo_move_to(cr, x_back, top);
    cairo_line_to(cr, x_front, h);
  }
  set_source(cr, hex(0x000000, 0.3));
  cairo_set_line_width(cr, h * 0.002);
  cairo_stroke(cr);
  // Stage edge with a gold trim.
  cairo_rectangle(cr, 0, top - h * 0.004, w, h * 0.008);
  set_source(cr, with_alpha(palette::gold, 0.7));
  cairo_fill(cr);
  // Pool of spotlight on the boards: an elliptical radial glow.
  cairo_rectangle(cr, 0, top, w, h - top);
  set_source(
      cr,
      elliptical(w / 2, top + h * 0.12, w * 0.34, h * 0.12,
                 {{0, hex(0xffd890, 0.5)}, {0.55, hex(0xffb860, 0.16)}, {1, hex(0xffb860, 0)}}));
  cairo_fill(cr);
}

void draw_beams(cairo_t* cr, double w, double h) {
  // Three spotlight beams from the rigging above, meeting on the stage.
  const double sources[] = {w * 0.2, w * 0.5, w * 0.8};
  for (const double sx : sources) {
    const double target = w / 2 + (sx - w / 2) * 0.25;
    cairo_move_to(cr, sx - w * 0.01, 0);
    cairo_line_to(cr, sx + w * 0.01, 0);
    cairo_line_to(cr, target + w * 0.13, h * 0.84);
    cairo_line_to(cr, target - w * 0.13, h * 0.84);
    cairo_close_path(cr);
    set_source(
        cr, linear(0, 0, 0, h * 0.84,
                   {{0, hex(0xfff0c8, 0.22)}, {0.7, hex(0xffd890, 0.07)}, {1, hex(0xffd890, 0)}}));
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// One side curtain hanging from the top, its inner edge gathered towards a tie-back.
void draw_curtain(cairo_t* cr, double w, double h, double side) {
  const double outer = side < 0 ? 0 : w;
  const double width = w * 0.2;
  const double inner = outer - side * width;
  const double tie_y = h * 0.62;
  const double tie_x = outer - side * width * 0.45;
  cairo_move_to(cr, outer, 0);
  cairo_line_to(cr, inner, 0);
  cairo_curve_to(cr, inner, h * 0.3, tie_x - side * width * 0.05, tie_y - h * 0.08, tie_x, tie_y);
  cairo_curve_to(cr, tie_x - side * width * 0.2, tie_y + h * 0.1, inner + side * width * 0.15, h,
                 inner + side * width * 0.05, h);
  cairo_line_to(cr, outer, h);
  cairo_close_path(cr);
  soft_shadow(cr, {.blur = w * 0.015, .dx = -side * w * 0.01, .colour = {0, 0, 0, 0.7}});
  // Folds: alternating light and shadow across the cloth.
  PatternPtr folds(cairo_pattern_create_linear(outer, 0, inner, 0));
  const int fold_count = 7;
  for (int i = 0; i <= fold_count * 2; ++i) {
    const double t = static_cast<double>(i) / (fold_count * 2);
    const Rgba c =
        i % 2 == 0 ? palette::burgundy_dark : mix(palette::burgundy, palette::burgundy_light, 0.3);
    cairo_pattern_add_color_stop_rgba(folds.get(), t, c.r, c.g, c.b, 1);
  }
  set_source(cr, folds);
  cairo_fill_preserve(cr);
  // Light falling from the stage onto the lower folds, darkness at the top.
  set_source(cr, linear(0, 0, 0, h,
                        {{0, {0, 0, 0, 0.55}}, {0.5, {0, 0, 0, 0.1}}, {1, hex(0xffa860, 0.1)}}));
  cairo_fill(cr);
  // Gold tie-back cord and tassel.
  cairo_move_to(cr, outer, tie_y - h * 0.04);
  cairo_curve_to(cr, outer - side * width * 0.3, tie_y + h * 0.02, tie_x, tie_y + h * 0.01, tie_x,
                 tie_y);
  set_source(cr, palette::gold);
  cairo_set_line_width(cr, h * 0.008);
  cairo_stroke(cr);
  circle(cr, tie_x, tie_y + h * 0.01, h * 0.013);
  set_source(cr, radial(tie_x - 2, tie_y, 0, h * 0.015,
                        {{0, palette::gold_pale}, {1, palette::gold_dark}}));
  cairo_fill(cr);
}

void draw_valance(cairo_t* cr, double w, double h) {
  // Scalloped swags across the top with a gold fringe.
  const int swags = 7;
  const double depth = h * 0.1;
  const double base = h * 0.05;
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, 0);
  cairo_line_to(cr, w, base);
  for (int i = swags; i > 0; --i) {
    const double x0 = w * i / swags;
    const double x1 = w * (i - 1) / swags;
    cairo_curve_to(cr, x0 - (x0 - x1) * 0.2, base + depth, x1 + (x0 - x1) * 0.2, base + depth, x1,
                   base);
  }
  cairo_close_path(cr);
  soft_shadow(cr, {.blur = h * 0.015, .dy = h * 0.01, .colour = {0, 0, 0, 0.7}});
  set_source(cr, linear(0, 0, 0, base + depth,
                        {{0, palette::burgundy_dark},
                         {0.7, palette::burgundy},
                         {1, palette::burgundy_light}}));
  cairo_fill(cr);
  for (int i = 0; i < swags; ++i) {
    const double x0 = w * i / swags;
    const double x1 = w * (i + 1) / swags;
    cairo_move_to(cr, x0, base);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, base + depth, x1 - (x1 - x0) * 0.2, base + depth, x1,
                   base);
  }
  set_source(cr, palette::gold);
  cairo_set_line_width(cr, h * 0.007);
  cairo_stroke(cr);
}

}  // namespace

void draw_background(cairo_t* cr, double w, double h) {
  paint_smooth(cr, w, h, [&](cairo_t* sc) {
    cairo_rectangle(sc, 0, 0, w, h);
    set_source(
        sc, linear(0, 0, 0, h, {{0, palette::night}, {0.5, palette::navy}, {1, palette::night}}));
    cairo_fill(sc);
    // Warm haze behind the stage.
    cairo_rectangle(sc, 0, 0, w, h);
    set_source(
        sc, radial(w / 2, h * 0.62, 0, w * 0.55,
                   {{0, hex(0x6a3a40, 0.55)}, {0.6, hex(0x2a1a40, 0.25)}, {1, hex(0x000000, 0)}}));
    cairo_fill(sc);
  });
  draw_balconies(cr, w, h);

  // Dust in the air of the hall, glinting in the light.
  Scatter scatter(20240611);
  for (int i = 0; i < 90; ++i) {
    const double x = w * (0.2 + 0.6 * scatter.next());
    const double y = h * 0.75 * scatter.next();
    const double r = h * (0.001 + 0.0025 * scatter.next());
    circle(cr, x, y, r);
    set_source(cr, hex(0xfff0d0, 0.15 + 0.35 * scatter.next()));
    cairo_fill(cr);
  }
  draw_back_organ(cr, w, h);
  draw_stage(cr, w, h);
  draw_beams(cr, w, h);
  draw_curtain(cr, w, h, -1);
  draw_curtain(cr, w, h, 1);
  draw_valance(cr, w, h);

  // Vignette to pull the eye to the middle.
  paint_smooth(cr, w, h, [&](cairo_t* sc) {
    cairo_rectangle(sc, 0, 0, w, h);
    set_source(sc, elliptical(w / 2, h / 2, w * 0.75, h * 0.75,
                              {{0, {0, 0, 0, 0}}, {0.5, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.6}}}));
    cairo_fill(sc);
  });
}

void draw_panel(cairo_t* cr, double w, double h) {
  const double m = 10;
  const double r = 26;
  rounded_rect(cr, m, m, w - 2 * m, h - 2 * m, r);
  soft_shadow(cr, {.blur = 8, .dy = 3, .colour = {0, 0, 0, 0.55}});
  set_source(
      cr, linear(0, m, 0, h - m,
                 {{0, hex(0x1c2552, 0.9)}, {0.5, hex(0x10173a, 0.88)}, {1, hex(0x0a0e26, 0.92)}}));
  cairo_fill_preserve(cr);
  set_source(cr, linear(0, 0, w, h,
                        {{0, palette::gold_light}, {0.5, palette::gold}, {1, palette::gold_dark}}));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // Inner hairline and a soft glow from the top edge.
  rounded_rect(cr, m + 7, m + 7, w - 2 * m - 14, h - 2 * m - 14, r - 6);
  set_source(cr, with_alpha(palette::gold, 0.35));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  rounded_rect(cr, m + 2, m + 2, w - 2 * m - 4, std::min(80.0, h * 0.3), r - 2);
  set_source(
      cr, linear(0, m, 0, m + std::min(80.0, h * 0.3), {{0, {1, 1, 1, 0.08}}, {1, {1, 1, 1, 0}}}));
  cairo_fill(cr);
  // Gold diamonds at the corners.
  for (const double x : {m + 7, w - m - 7}) {
    for (const double y : {m + 7, h - m - 7}) {
      cairo_move_to(cr, x, y - 6);
      cairo_line_to(cr, x + 6, y);
      cairo_line_to(cr, x, y + 6);
      cairo_line_to(cr, x - 6, y);
      cairo_close_path(cr);
    }
  }
  set_source(cr, palette::gold_light);
  cairo_fill(cr);
}

void draw_title(cairo_t* cr, double w, double h) {
  cairo_select_font_face(cr, "Z003", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, h * 0.82);
  const char* word = "Podium";
  cairo_text_extents_t ext;
  cairo_text_extents(cr, word, &ext);
  const double x = (w - ext.width) / 2 - ext.x_bearing;
  const double y = h * 0.62;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, word);
  soft_shadow(cr, {.blur = h * 0.06, .colour = with_alpha(palette::gold, 0.55)});
  soft_shadow(cr, {.blur = h * 0.02, .dx = h * 0.01, .dy = h * 0.02, .colour = {0, 0, 0, 0.8}});
  set_source(cr, linear(0, y + ext.y_bearing, 0, y,
                        {{0, palette::gold_pale},
                         {0.45, palette::gold_light},
                         {0.55, palette::gold},
                         {1, palette::gold_dark}}));
  cairo_fill_preserve(cr);
  set_source(cr, hex(0x3a2408));
  cairo_set_line_width(cr, h * 0.008);
  cairo_stroke(cr);

  // A flourish underneath: a thin gold line swelling in the middle, with a star at its heart.
  const double fy = h * 0.84;
  cairo_move_to(cr, w * 0.15, fy);
  cairo_curve_to(cr, w * 0.35, fy - h * 0.03, w * 0.45, fy - h * 0.03, w * 0.5, fy);
  cairo_curve_to(cr, w * 0.55, fy + h * 0.03, w * 0.65, fy + h * 0.03, w * 0.85, fy);
  cairo_curve_to(cr, w * 0.65, fy + h * 0.012, w * 0.55, fy + h * 0.012, w * 0.5, fy);
  cairo_curve_to(cr, w * 0.45, fy - h * 0.012, w * 0.35, fy - h * 0.012, w * 0.15, fy);
  cairo_close_path(cr);
  star(cr, w * 0.5, fy, h * 0.07, 0.42);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  soft_shadow(cr, {.blur = h * 0.03, .colour = with_alpha(palette::gold, 0.6)});
  set_source(cr, linear(w * 0.15, 0, w * 0.85, 0,
                        {{0, with_alpha(palette::gold, 0.2)},
                         {0.5, palette::gold_light},
                         {1, with_alpha(palette::gold, 0.2)}}));
  cairo_fill(cr);
}

}  // namespace podium::art
