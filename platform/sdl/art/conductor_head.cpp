// The conductor's head: hair in three styles, the face with its moods, beard and spectacles,
// and the steam of a temper.

#include <cmath>
#include <numbers>

#include "platform/sdl/art/conductor_parts.h"

namespace podium::art {

namespace {

constexpr double cx = kHeadCentre.x;
constexpr double cy = kHeadCentre.y;
constexpr Rgba kBlack = {0, 0, 0, 1};
constexpr Rgba kWhite = {1, 1, 1, 1};

Rgba flushed(const ConductorLook& look, const Pose& pose) {
  return mix(look.skin, hex(0xe0302a), 0.6 * pose.anger);
}

void draw_ears(cairo_t* cr, Rgba skin) {
  for (const double side : {-1.0, 1.0}) {
    ellipse(cr, cx + side * 45, cy + 6, 9, 14);
    set_source(cr, mix(skin, kBlack, 0.12));
    cairo_fill(cr);
    ellipse(cr, cx + side * 46, cy + 6, 4, 8);
    set_source(cr, mix(skin, kBlack, 0.3));
    cairo_fill(cr);
  }
}

void face_shape(cairo_t* cr) {
  cairo_move_to(cr, cx, cy - 54);
  cairo_curve_to(cr, cx + 30, cy - 54, cx + 46, cy - 34, cx + 46, cy - 2);
  cairo_curve_to(cr, cx + 46, cy + 30, cx + 26, cy + 54, cx, cy + 56);
  cairo_curve_to(cr, cx - 26, cy + 54, cx - 46, cy + 30, cx - 46, cy - 2);
  cairo_curve_to(cr, cx - 46, cy - 34, cx - 30, cy - 54, cx, cy - 54);
  cairo_close_path(cr);
}

void draw_face_base(cairo_t* cr, Rgba skin, const Pose& pose) {
  face_shape(cr);
  set_source(cr, skin);
  cairo_fill(cr);
  // Flat highlight on the brow and a shade along the jaw.
  ellipse(cr, cx - 10, cy - 24, 24, 16);
  set_source(cr, with_alpha(kWhite, 0.14));
  cairo_fill(cr);
  cairo_move_to(cr, cx + 44, cy + 8);
  cairo_curve_to(cr, cx + 40, cy + 36, cx + 24, cy + 54, cx, cy + 56);
  cairo_curve_to(cr, cx + 20, cy + 46, cx + 34, cy + 30, cx + 44, cy + 8);
  cairo_close_path(cr);
  set_source(cr, with_alpha(kBlack, 0.12));
  cairo_fill(cr);
  // Cheeks, redder in a temper.
  for (const double side : {-1.0, 1.0}) {
    circle(cr, cx + side * 26, cy + 18, 12);
    set_source(cr, hex(0xe8605a, 0.22 + 0.25 * pose.anger));
    cairo_fill(cr);
  }
}

void draw_eyes(cairo_t* cr, const ConductorLook& look, const Pose& pose) {
  for (const double side : {-1.0, 1.0}) {
    const double ex = cx + side * 17;
    const double ey = cy + 2;
    const double open = std::max(0.08, pose.eyes_open);
    ellipse(cr, ex, ey, 8, 6 * open);
    set_source(cr, hex(0xfdfaf4));
    cairo_fill(cr);
    if (open > 0.3) {
      circle(cr, ex + side * 0.5, ey + 0.5, 4.2 * std::min(1.0, open + 0.2));
      set_source(cr, pose.anger > 0.5 ? hex(0x3a1010) : hex(0x2a1e18));
      cairo_fill(cr);
      circle(cr, ex - 1.4, ey - 1.6, 1.4);
      set_source(cr, kWhite);
      cairo_fill(cr);
    }
    // Upper lid line.
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_scale(cr, 8.5, 6.5 * open);
    cairo_arc(cr, 0, 0, 1, std::numbers::pi * 1.08, std::numbers::pi * 1.92);
    cairo_restore(cr);
    set_source(cr, mix(look.skin, kBlack, 0.65));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    // Brows: raised and curved when content, drawn down into a V in a temper.
    const double inner_y = cy - 14 - 4 * pose.brow + (pose.brow < 0 ? 3 * pose.brow * -1 : 0);
    const double outer_y = cy - 15 - 2 * pose.brow - (pose.brow < 0 ? 4 : 0);
    cairo_move_to(cr, cx + side * 6, inner_y);
    cairo_curve_to(cr, cx + side * 14, inner_y - 5 - 2 * pose.brow, cx + side * 22,
                   outer_y - 4 - 2 * pose.brow, cx + side * 29, outer_y);
    set_source(cr, look.brows);
    cairo_set_line_width(cr, 4.5 * look.brow_weight);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

void draw_nose(cairo_t* cr, Rgba skin) {
  cairo_move_to(cr, cx - 2, cy + 4);
  cairo_curve_to(cr, cx - 4, cy + 14, cx - 9, cy + 20, cx - 5, cy + 23);
  cairo_curve_to(cr, cx - 2, cy + 25, cx + 3, cy + 25, cx + 6, cy + 22);
  set_source(cr, mix(skin, kBlack, 0.35));
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void draw_mouth(cairo_t* cr, const ConductorLook& look, const Pose& pose) {
  const double my = cy + 36;
  const Rgba lip = look.lipstick ? hex(0xb0202e) : mix(look.skin, hex(0x8a2a2a), 0.45);
  if (pose.mouth_open > 0.2) {
    const double open = pose.mouth_open;
    // Open mouth: dark inside, a row of teeth, a tongue, lips around.
    cairo_move_to(cr, cx - 14, my - 2);
    cairo_curve_to(cr, cx - 8, my - 6 - 2 * open, cx + 8, my - 6 - 2 * open, cx + 14, my - 2);
    cairo_curve_to(cr, cx + 12, my + 6 + 12 * open, cx - 12, my + 6 + 12 * open, cx - 14, my - 2);
    cairo_close_path(cr);
    set_source(cr, hex(0x3a0a0e));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_rectangle(cr, cx - 14, my - 8, 28, 6);
    set_source(cr, hex(0xf8f4ec));
    cairo_fill(cr);
    ellipse(cr, cx, my + 6 + 10 * open, 8, 5);
    set_source(cr, hex(0xc0404a));
    cairo_fill(cr);
    cairo_restore(cr);
    set_source(cr, lip);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return;
  }
  // Closed mouth: a curve that smiles or scowls, a little parted when humming.
  const double curve = 6 * pose.smile;
  cairo_move_to(cr, cx - 11, my - curve * 0.3);
  cairo_curve_to(cr, cx - 4, my + curve, cx + 4, my + curve, cx + 11, my - curve * 0.3);
  if (pose.mouth_open > 0.05) {
    cairo_curve_to(cr, cx + 4, my + curve + 4, cx - 4, my + curve + 4, cx - 11, my - curve * 0.3);
    cairo_close_path(cr);
    set_source(cr, hex(0x5a1a1c));
    cairo_fill_preserve(cr);
  }
  set_source(cr, lip);
  cairo_set_line_width(cr, look.lipstick ? 4 : 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void draw_moustache_and_beard(cairo_t* cr, const ConductorLook& look, const Pose& pose) {
  const double open = pose.mouth_open > 0.2 ? pose.mouth_open : 0.0;
  if (look.beard) {
    // A full beard along the jaw, leaving room for the mouth.
    cairo_move_to(cr, cx - 45, cy + 4);
    cairo_curve_to(cr, cx - 44, cy + 40, cx - 26, cy + 74, cx, cy + 78);
    cairo_curve_to(cr, cx + 26, cy + 74, cx + 44, cy + 40, cx + 45, cy + 4);
    cairo_curve_to(cr, cx + 38, cy + 22, cx + 30, cy + 30, cx + 16, cy + 32);
    cairo_curve_to(cr, cx + 8, cy + 44 + 12 * open, cx - 8, cy + 44 + 12 * open, cx - 16, cy + 32);
    cairo_curve_to(cr, cx - 30, cy + 30, cx - 38, cy + 22, cx - 45, cy + 4);
    cairo_close_path(cr);
    set_source(cr, look.hair);
    cairo_fill(cr);
  }
  if (look.moustache) {
    const double lift = 3 * pose.smile;
    for (const double side : {-1.0, 1.0}) {
      cairo_move_to(cr, cx, cy + 25);
      cairo_curve_to(cr, cx + side * 10, cy + 22, cx + side * 20, cy + 24 - lift, cx + side * 27,
                     cy + 32 - lift);
      cairo_curve_to(cr, cx + side * 18, cy + 34, cx + side * 8, cy + 33, cx, cy + 31);
      cairo_close_path(cr);
    }
    set_source(cr, mix(look.hair, kBlack, look.hair_style == HairStyle::WildWhite ? 0.08 : 0.0));
    cairo_fill(cr);
  }
}

void draw_glasses(cairo_t* cr) {
  for (const double side : {-1.0, 1.0}) {
    circle(cr, cx + side * 17, cy + 2, 12);
  }
  set_source(cr, hex(0xcfe4ff, 0.12));
  cairo_fill_preserve(cr);
  cairo_move_to(cr, cx - 6, cy);
  cairo_curve_to(cr, cx - 3, cy - 3, cx + 3, cy - 3, cx + 6, cy);
  cairo_move_to(cr, cx - 29, cy);
  cairo_line_to(cr, cx - 44, cy - 2);
  cairo_move_to(cr, cx + 29, cy);
  cairo_line_to(cr, cx + 44, cy - 2);
  set_source(cr, palette::gold_dark);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  // Glint.
  cairo_move_to(cr, cx - 24, cy - 4);
  cairo_line_to(cr, cx - 19, cy - 8);
  cairo_move_to(cr, cx + 10, cy - 4);
  cairo_line_to(cr, cx + 15, cy - 8);
  set_source(cr, with_alpha(kWhite, 0.7));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// Puffs of fluffy hair as overlapping circles.
void puffs(cairo_t* cr, std::initializer_list<Point> centres, double r) {
  for (const Point& p : centres) circle(cr, p.x, p.y, r);
}

void draw_hair_front(cairo_t* cr, const ConductorLook& look) {
  const Rgba dark = mix(look.hair, kBlack, 0.35);
  switch (look.hair_style) {
    case HairStyle::WildWhite: {
      // Bald crown with a shine, cloud of hair at the temples.
      ellipse(cr, cx - 12, cy - 40, 12, 6);
      set_source(cr, with_alpha(kWhite, 0.35));
      cairo_fill(cr);
      puffs(cr, {{cx - 46, cy - 22}, {cx - 52, cy - 6}, {cx - 44, cy - 36}}, 12);
      puffs(cr, {{cx + 46, cy - 22}, {cx + 52, cy - 6}, {cx + 44, cy - 36}}, 12);
      set_source(cr, mix(look.hair, kBlack, 0.06));
      cairo_fill(cr);
      break;
    }
    case HairStyle::Bun: {
      // A cap of hair with a side-swept fringe and locks framing the face.
      cairo_move_to(cr, cx - 48, cy + 14);
      cairo_curve_to(cr, cx - 56, cy - 40, cx - 30, cy - 64, cx + 4, cy - 62);
      cairo_curve_to(cr, cx + 40, cy - 60, cx + 58, cy - 36, cx + 48, cy + 14);
      cairo_curve_to(cr, cx + 44, cy - 10, cx + 40, cy - 26, cx + 30, cy - 34);
      cairo_curve_to(cr, cx + 10, cy - 24, cx - 20, cy - 30, cx - 34, cy - 18);
      cairo_curve_to(cr, cx - 40, cy - 10, cx - 44, cy, cx - 48, cy + 14);
      cairo_close_path(cr);
      set_source(cr, mix(look.hair, dark, 0.3));
      cairo_fill(cr);
      // Sheen.
      cairo_move_to(cr, cx - 24, cy - 46);
      cairo_curve_to(cr, cx - 10, cy - 54, cx + 12, cy - 54, cx + 26, cy - 44);
      set_source(cr, with_alpha(hex(0x9a6a50), 0.6));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      // Gold earrings.
      for (const double side : {-1.0, 1.0}) {
        circle(cr, cx + side * 46, cy + 24, 4);
        set_source(cr, palette::gold);
        cairo_fill(cr);
      }
      break;
    }
    case HairStyle::Slick: {
      // Slicked back with a side parting and grey temples.
      cairo_move_to(cr, cx - 46, cy - 2);
      cairo_curve_to(cr, cx - 50, cy - 44, cx - 24, cy - 62, cx + 4, cy - 60);
      cairo_curve_to(cr, cx + 36, cy - 58, cx + 52, cy - 36, cx + 46, cy - 2);
      cairo_curve_to(cr, cx + 42, cy - 24, cx + 32, cy - 38, cx + 10, cy - 40);
      cairo_curve_to(cr, cx - 14, cy - 42, cx - 36, cy - 34, cx - 46, cy - 2);
      cairo_close_path(cr);
      set_source(cr, look.hair);
      cairo_fill(cr);
      for (const double side : {-1.0, 1.0}) {
        ellipse(cr, cx + side * 43, cy - 8, 3.5, 10);
        set_source(cr, hex(0x8a847c, 0.8));
        cairo_fill(cr);
      }
      cairo_move_to(cr, cx - 18, cy - 58);
      cairo_curve_to(cr, cx - 20, cy - 50, cx - 22, cy - 44, cx - 26, cy - 38);
      set_source(cr, with_alpha(mix(look.skin, kBlack, 0.2), 0.8));
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      break;
    }
  }
}

}  // namespace

void draw_hair_behind(cairo_t* cr, const ConductorLook& look) {
  switch (look.hair_style) {
    case HairStyle::WildWhite:
      puffs(cr,
            {{cx - 40, cy - 44},
             {cx - 20, cy - 58},
             {cx + 2, cy - 62},
             {cx + 24, cy - 56},
             {cx + 42, cy - 42},
             {cx - 56, cy - 20},
             {cx + 56, cy - 20},
             {cx - 58, cy + 6},
             {cx + 58, cy + 6},
             {cx - 50, cy + 26},
             {cx + 50, cy + 26}},
            18);
      set_source(cr, mix(look.hair, hex(0x8890a8), 0.35));
      cairo_fill(cr);
      break;
    case HairStyle::Bun:
      circle(cr, cx + 6, cy - 66, 24);
      set_source(cr, mix(look.hair, kBlack, 0.15));
      cairo_fill(cr);
      circle(cr, cx, cy - 74, 11);
      set_source(cr, with_alpha(mix(look.hair, kWhite, 0.35), 0.6));
      cairo_fill(cr);
      // A gold pin through the bun.
      cairo_move_to(cr, cx - 24, cy - 80);
      cairo_line_to(cr, cx + 34, cy - 58);
      set_source(cr, palette::gold);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    case HairStyle::Slick:
      ellipse(cr, cx, cy - 10, 50, 54);
      set_source(cr, look.hair);
      cairo_fill(cr);
      break;
  }
}

void draw_head(cairo_t* cr, const ConductorLook& look, const Pose& pose) {
  const Rgba skin = flushed(look, pose);
  draw_ears(cr, skin);
  draw_face_base(cr, skin, pose);
  draw_eyes(cr, look, pose);
  draw_nose(cr, skin);
  draw_moustache_and_beard(cr, look, pose);
  draw_mouth(cr, look, pose);
  if (look.glasses) draw_glasses(cr);
  draw_hair_front(cr, look);
  if (pose.anger > 0.5) {
    // A throbbing vein on the temple.
    const double x = cx + 26;
    const double y = cy - 34;
    const double beat = 1 + 0.25 * std::sin(pose.anger * 20);
    for (int i = 0; i < 4; ++i) {
      const double a = i * std::numbers::pi / 2 + 0.4;
      cairo_move_to(cr, x + 3 * std::cos(a), y + 3 * std::sin(a));
      cairo_line_to(cr, x + 8 * beat * std::cos(a), y + 8 * beat * std::sin(a));
    }
    set_source(cr, hex(0xb01020));
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

void draw_steam(cairo_t* cr, double phase) {
  // Two columns of puffs rising from above the ears, fading as they rise.
  for (const double side : {-1.0, 1.0}) {
    for (int i = 0; i < 3; ++i) {
      const double t = std::fmod(phase * 2 + i / 3.0, 1.0);
      const double x = cx + side * (58 + 18 * t);
      const double y = cy - 30 - 60 * t;
      const double r = 7 + 10 * t;
      circle(cr, x, y, r);
      set_source(cr, with_alpha(hex(0xf4f0f0), 0.75 * (1 - t)));
      cairo_fill(cr);
    }
  }
}

}  // namespace podium::art
