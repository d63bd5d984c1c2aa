// Pictures of the three instruments for the instrument panel: a grand piano and a harpsichord
// seen from the front left with their lids raised, and a pipe organ.

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/sdl/art/paint.h"
#include "platform/sdl/art/recipes.h"

namespace podium::art {

namespace {

// Draws each instrument in back-to-front order with plain cairo fills and strokes, so later shapes
// cover earlier ones and the order of calls acts as the depth test. The two winged instruments
// share one path: a WingStyle holds an outline sampled from cubic segments, View projects its
// points to the page, and winged_instrument paints shadow, legs, walls, top, strings, keys, prop
// and lid. The organ skips the projection and is drawn flat in fixed page coordinates. Helpers
// that only build a path leave the painting to their caller.
struct Vec2 {
  double x;
  double y;
};

// A cubic segment of a case outline seen from above (x across the keyboard, y towards the tail).
struct Segment {
  Vec2 p0, p1, p2, p3;
};

// Oblique view of the instrument from the front right: x runs right, y (towards the tail)
// recedes up and to the left, z rises. A lid hinged on the x = 0 side then shows its inside.
struct View {
  double ox, oy, scale;
  // Page y grows downwards, so depth and height are subtracted. With the piano's view of 96, 160,
  // 114 the point (1, 0, 0) lands at (210, 160) and (0, 1, 0) at about (48, 119).
  Vec2 operator()(double x, double y, double z) const {
    return {ox + scale * (x - 0.42 * y), oy - scale * (0.36 * y + 0.9 * z)};
  }
};

// Takes 12 points from each segment at t = 0 to 11/12. The end point is left out because the next
// segment starts there, so segments must join end to end and the last must return to the first
// start. The piano's six segments give 72 points.
std::vector<Vec2> sample_outline(std::initializer_list<Segment> segments) {
  std::vector<Vec2> points;
  for (const Segment& s : segments) {
    for (int i = 0; i < 12; ++i) {
      const double t = i / 12.0;
      const double u = 1 - t;
      const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
      points.push_back({a * s.p0.x + b * s.p1.x + c * s.p2.x + d * s.p3.x,
                        a * s.p0.y + b * s.p1.y + c * s.p2.y + d * s.p3.y});
    }
  }
  return points;
}

// Control points at the thirds make the cubic move evenly along the line, so sample i lies i/12 of
// the way from a to b.
Segment straight(Vec2 a, Vec2 b) {
  return {a,
          {a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3},
          {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3},
          b};
}

// Traces the outline at height z, or tilted as a lid hinged on the x = 0 side.
void trace(cairo_t* cr, const View& view, const std::vector<Vec2>& outline, double z,
           double lid_angle = 0) {
  // Without a current point the first cairo_line_to acts as a move, so the outline is not joined
  // to anything already in the path.
  cairo_new_sub_path(cr);
  for (const Vec2& p : outline) {
    // Turning about the hinge shortens x and raises the point by the same radius; points at x = 0
    // stay put. At the piano's angle of 0.62, x = 1 becomes about 0.81 across and 0.58 up.
    const double x = p.x * std::cos(lid_angle);
    const double lift = p.x * std::sin(lid_angle);
    const Vec2 s = view(x, p.y, z + lift);
    cairo_line_to(cr, s.x, s.y);
  }
  cairo_close_path(cr);
}

struct WingStyle {
  std::vector<Vec2> outline;
  Rgba case_top;
  Rgba case_side;
  Rgba lid_inside;
  Rgba trim;
  bool reversed_keys;  // harpsichords have dark naturals and light sharps
  int manuals;
  // Must match the largest x in the outline, since the legs, strings, keys and prop are placed
  // from it.
  double width;  // extent along x
};

void floor_shadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_rectangle(cr, cx - rx, cy - ry, 2 * rx, 2 * ry);
  set_source(cr, elliptical(cx, cy, rx, ry, {{0, {0, 0, 0, 0.5}}, {1, {0, 0, 0, 0}}}));
  cairo_fill(cr);
}

void keyboard(cairo_t* cr, const View& view, const WingStyle& style, double z, double front) {
  const double x0 = 0.03, x1 = style.width - 0.03;
  // Only adds a closed four-cornered shape at height za to the path, which lets all the sharps of
  // a manual share one fill.
  auto quad = [&](double xa, double xb, double ya, double yb, double za) {
    const Vec2 a = view(xa, ya, za), b = view(xb, ya, za), c = view(xb, yb, za),
               d = view(xa, yb, za);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_line_to(cr, d.x, d.y);
    cairo_close_path(cr);
  };
  const Rgba natural = style.reversed_keys ? hex(0x1a1210) : hex(0xfbf7ee);
  const Rgba sharp = style.reversed_keys ? hex(0xf3ead6) : hex(0x101014);
  for (int m = 0; m < style.manuals; ++m) {
    // Each further manual sits 0.12 deeper and 0.06 higher. Keys are 0.13 deep, so neighbouring
    // manuals overlap by 0.01 in plan.
    const double y0 = front + m * 0.12;
    const double zz = z + m * 0.06;
    quad(x0, x1, y0, y0 + 0.13, zz);
    set_source(cr, natural);
    cairo_fill(cr);
    // The count of naturals is fixed, so a narrower instrument gets narrower keys rather than
    // fewer.
    const int keys = 22;
    for (int k = 1; k < keys; ++k) {
      const double x = x0 + (x1 - x0) * k / keys;
      const Vec2 a = view(x, y0, zz), b = view(x, y0 + 0.13, zz);
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, b.x, b.y);
    }
    set_source(cr, with_alpha(style.reversed_keys ? hex(0x6a5a48) : hex(0x8a8070), 0.9));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    for (int k = 0; k < keys; ++k) {
      const int n = k % 7;
      // Counting from C, positions 2 and 6 are E and B, which have no sharp after them.
      if (n == 2 || n == 6) continue;
      // A sharp starts 0.7 of a key along and is 0.6 wide, so it straddles the line between two
      // naturals: for k = 0 it covers 0.7 to 1.3 key widths.
      const double x = x0 + (x1 - x0) * (k + 0.7) / keys;
      quad(x, x + (x1 - x0) * 0.6 / keys, y0 + 0.05, y0 + 0.13, zz + 0.02);
    }
    set_source(cr, sharp);
    cairo_fill(cr);
  }
}

void winged_instrument(cairo_t* cr, const WingStyle& style, const View& view, double lid_angle) {
  const auto& outline = style.outline;
  floor_shadow(cr, view(style.width * 0.5, 0.7, 0).x, view(0, 0.35, -0.6).y, view.scale * 0.9,
               view.scale * 0.14);
  // Legs.
  for (const Vec2 leg : {Vec2{0.08, 0.05}, Vec2{style.width - 0.08, 0.05}, Vec2{0.12, 1.3}}) {
    // Legs start at the rim, and the walls painted next hide their upper part. With a case depth
    // of 0.28, about 0.27 of the 0.55 length stays below the case.
    const Vec2 top = view(leg.x, leg.y, 0);
    const Vec2 bottom = view(leg.x, leg.y, -0.55);
    cairo_move_to(cr, top.x, top.y);
    cairo_line_to(cr, bottom.x, bottom.y);
    set_source(cr, mix(style.case_side, {0, 0, 0, 1}, 0.2));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    circle(cr, bottom.x, bottom.y, 3.5);
    set_source(cr, palette::gold);
    cairo_fill(cr);
  }
  // The case walls: a band from the rim down through the depth of the case.
  const double depth = 0.28;
  // One quad per outline edge; the modulo joins the last point back to the first so the band
  // closes.
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2& p = outline[i];
    const Vec2& q = outline[(i + 1) % outline.size()];
    const Vec2 a = view(p.x, p.y, 0), b = view(q.x, q.y, 0);
    const Vec2 c = view(q.x, q.y, -depth), d = view(p.x, p.y, -depth);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_line_to(cr, d.x, d.y);
    cairo_close_path(cr);
  }
  // The fill rule is cairo state that outlasts a call, so it is set here. Quads that overlap in
  // the same direction stay filled, where the even-odd rule would cut holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  set_source(cr, linear(view(0, 1.5, 0).x, 0, view(style.width, 0, 0).x, 0,
                        {{0, style.case_side},
                         {0.7, mix(style.case_side, {1, 1, 1, 1}, 0.18)},
                         {1, style.case_side}}));
  cairo_fill(cr);
  // The lower trim is stroked before the top is filled, so the top hides whatever part of the line
  // runs beneath it.
  trace(cr, view, outline, -depth);
  set_source(cr, style.trim);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Top of the case and the strings inside.
  trace(cr, view, outline, 0);
  set_source(cr, style.case_top);
  cairo_fill_preserve(cr);
  set_source(cr, style.trim);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  for (int i = 1; i < 9; ++i) {
    // Strings draw in to 0.55 of their x to follow the narrowing case, and shorten to the right:
    // the first ends at y = 1.15, the eighth at 0.8.
    const double x = style.width * i / 9.5;
    const Vec2 a = view(x, 0.25, 0), b = view(x * 0.55, 1.2 - 0.05 * i, 0);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  set_source(cr, with_alpha(palette::gold_light, 0.45));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // The keys start 0.22 in front of the case and 0.06 below the rim, so they have to be painted
  // after the walls and top.
  keyboard(cr, view, style, -0.06, -0.22);
  // Prop stick and raised lid with its lit inside.
  const Vec2 prop_base = view(style.width * 0.85, 0.6, 0);
  // This is the base point turned by the lid angle, so the stick meets the lid whatever angle is
  // passed in.
  const Vec2 prop_top =
      view(style.width * 0.85 * std::cos(lid_angle), 0.6, style.width * 0.85 * std::sin(lid_angle));
  cairo_move_to(cr, prop_base.x, prop_base.y);
  cairo_line_to(cr, prop_top.x, prop_top.y);
  set_source(cr, hex(0x1a1410));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // The lid comes last because it rises across the case and the prop. Its hinge is lifted 0.02
  // clear of the rim.
  trace(cr, view, outline, 0.02, lid_angle);
  soft_shadow(cr, {.blur = 4, .dx = 3, .dy = 4, .colour = {0, 0, 0, 0.4}});
  set_source(cr, linear(view(0, 0, 0).x, 0, view(style.width, 1.6, 0.8).x, 0,
                        {{0, mix(style.lid_inside, {1, 1, 1, 1}, 0.25)},
                         {1, mix(style.lid_inside, {0, 0, 0, 1}, 0.2)}}));
  cairo_fill_preserve(cr);
  set_source(cr, style.trim);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace

void draw_inst_piano(cairo_t* cr, double, double) {
  const WingStyle style{
      .outline = sample_outline({straight({0, 0}, {1, 0}),
                                 straight({1, 0}, {1, 0.3}),
                                 {{1, 0.3}, {1, 0.75}, {0.55, 0.8}, {0.5, 1.15}},
                                 {{0.5, 1.15}, {0.45, 1.5}, {0.35, 1.62}, {0.18, 1.62}},
                                 {{0.18, 1.62}, {0.05, 1.62}, {0, 1.55}, {0, 1.4}},
                                 straight({0, 1.4}, {0, 0})}),
      .case_top = hex(0x0c0c12),
      .case_side = hex(0x2c3042),
      .lid_inside = hex(0x1c1e2a),
      .trim = with_alpha(palette::gold, 0.8),
      .reversed_keys = false,
      .manuals = 1,
      .width = 1.0};
  // The front edge runs from x = 96 to 210 on the page; the lid opens 0.62 radians, about 36
  // degrees.
  winged_instrument(cr, style, View{96, 160, 114}, 0.62);
}

void draw_inst_harpsichord(cairo_t* cr, double, double) {
  const WingStyle style{
      .outline = sample_outline({straight({0, 0}, {0.8, 0}),
                                 straight({0.8, 0}, {0.8, 0.25}),
                                 {{0.8, 0.25}, {0.8, 0.9}, {0.3, 1.1}, {0.22, 1.95}},
                                 straight({0.22, 1.95}, {0, 1.95}),
                                 straight({0, 1.95}, {0, 0})}),
      .case_top = hex(0x5a1a12),
      .case_side = hex(0x7a2418),
      .lid_inside = hex(0xd9c89a),
      .trim = palette::gold,
      .reversed_keys = true,
      .manuals = 2,
      .width = 0.8};
  // The smaller scale offsets the longer case: 1.95 deep against the piano's 1.62. The front edge
  // spans x = 112 to about 195.
  winged_instrument(cr, style, View{112, 164, 104}, 0.66);
}

void draw_inst_organ(cairo_t* cr, double w, double h) {
  // Only the shadow follows w. The case is centred on x = 110, so the two line up when w is 220.
  floor_shadow(cr, w / 2, 206, 96, 12);
  // Wooden case with a gold crest.
  cairo_move_to(cr, 28, 206);
  cairo_line_to(cr, 28, 70);
  cairo_curve_to(cr, 60, 40, 90, 24, 110, 14);
  cairo_curve_to(cr, 130, 24, 160, 40, 192, 70);
  cairo_line_to(cr, 192, 206);
  cairo_close_path(cr);
  set_source(cr,
             linear(28, 0, 192, 0, {{0, hex(0x3a1e0e)}, {0.5, palette::wood}, {1, hex(0x2a140a)}}));
  cairo_fill_preserve(cr);
  set_source(cr, palette::gold);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // Pipes: three flats, the middle one tallest, each pipe a metal cylinder with a mouth.
  struct Flat {
    double x0, x1, base, top_mid, top_edge;
    int pipes;
  };
  const std::array<Flat, 3> flats = {
      {{38, 82, 150, 74, 92, 5}, {84, 136, 150, 34, 48, 6}, {138, 182, 150, 74, 92, 5}}};
  for (const Flat& f : flats) {
    // Each pipe gets an equal slot and fills the middle 80 percent of it, leaving a gap on both
    // sides.
    const double pw = (f.x1 - f.x0) / f.pipes;
    for (int i = 0; i < f.pipes; ++i) {
      // t is 0 at the centre of the flat and 1 at its outer pipes. Five pipes with tops from 74 to
      // 92 give 92, 83, 74, 83, 92. With six, none sits at the centre, so the tallest top is 36.8,
      // not 34. The test for a single pipe avoids dividing zero by zero.
      const double t = f.pipes == 1 ? 0 : std::abs(i - (f.pipes - 1) / 2.0) / ((f.pipes - 1) / 2.0);
      const double top = f.top_mid + (f.top_edge - f.top_mid) * t;
      const double x = f.x0 + i * pw + pw * 0.1;
      const double pwi = pw * 0.8;
      rounded_rect(cr, x, top, pwi, f.base - top, pwi / 2);
      set_source(cr, linear(x, 0, x + pwi, 0,
                            {{0, hex(0x8a7a5a)},
                             {0.35, hex(0xfff4d0)},
                             {0.6, hex(0xd8c088)},
                             {1, hex(0x5a4a30)}}));
      cairo_fill(cr);
      // The pipe's mouth.
      const double my = f.base - 22;
      cairo_move_to(cr, x + pwi * 0.2, my);
      cairo_line_to(cr, x + pwi * 0.8, my);
      cairo_line_to(cr, x + pwi * 0.5, my - pwi * 0.5);
      cairo_close_path(cr);
      set_source(cr, hex(0x2a1e10));
      cairo_fill(cr);
    }
  }
  // Gold rail below the pipes and the console with two manuals.
  cairo_rectangle(cr, 28, 150, 164, 8);
  set_source(cr, linear(0, 150, 0, 158, {{0, palette::gold_pale}, {1, palette::gold_dark}}));
  cairo_fill(cr);
  cairo_rectangle(cr, 48, 166, 124, 30);
  set_source(cr, hex(0x1e0e06));
  cairo_fill(cr);
  for (int m = 0; m < 2; ++m) {
    const double y = 170 + m * 13;
    cairo_rectangle(cr, 52, y, 116, 9);
    set_source(cr, hex(0xf6f0e2));
    cairo_fill(cr);
    // Fourteen naturals make two octaves with the same gaps as in keyboard(). Each is about 8.3
    // wide, so a sharp from 5 to 9 crosses the boundary.
    for (int k = 0; k < 14; ++k) {
      const int n = k % 7;
      if (n == 2 || n == 6) continue;
      cairo_rectangle(cr, 52 + k * 116.0 / 14 + 5, y, 4, 5.5);
    }
    set_source(cr, hex(0x101010));
    cairo_fill(cr);
  }
  // Stop knobs either side of the manuals.
  for (const double x : {38.0, 182.0}) {
    for (int i = 0; i < 3; ++i) {
      circle(cr, x, 172 + i * 9, 3);
      set_source(cr, i % 2 == 0 ? palette::ivory : palette::burgundy_light);
      cairo_fill(cr);
    }
  }
  // Warm glow on the pipes from the hall lights.
  cairo_move_to(cr, 28, 150);
  // Repeats the case outline but stops at y = 150, where the rail begins, so the glow tints the
  // pipes and upper case without touching the console.
  cairo_line_to(cr, 28, 70);
  cairo_curve_to(cr, 60, 40, 90, 24, 110, 14);
  cairo_curve_to(cr, 130, 24, 160, 40, 192, 70);
  cairo_line_to(cr, 192, 150);
  cairo_close_path(cr);
  set_source(cr, radial(110, 80, 5, 110, {{0, hex(0xffd890, 0.25)}, {1, hex(0xffd890, 0)}}));
  cairo_fill(cr);
  (void)h;
}

}  // namespace podium::art
