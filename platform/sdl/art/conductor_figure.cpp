// A conductor frame: the body in its tailcoat behind a wooden podium desk, the arms posed by
// simple two-bone reaching, the baton and the head.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/art/conductor_parts.h"

namespace podium::art {

namespace {

constexpr double kUpperArm = 64;
constexpr double kForearm = 60;
constexpr Point kBatonShoulder = {146, 214};
constexpr Point kFreeShoulder = {254, 214};

double distance(Point a, Point b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// The elbow of an arm from `shoulder` reaching for `hand`, bent away from the body's middle.
Point elbow_for(Point shoulder, Point& hand, double outward_sign) {
  double d = distance(shoulder, hand);
  const double reach = kUpperArm + kForearm - 1;
  if (d > reach) {
    hand = {shoulder.x + (hand.x - shoulder.x) * reach / d,
            shoulder.y + (hand.y - shoulder.y) * reach / d};
    d = reach;
  }
  d = std::max(d, 1.0);
  const double base = std::atan2(hand.y - shoulder.y, hand.x - shoulder.x);
  const double cos_a = std::clamp(
      (kUpperArm * kUpperArm + d * d - kForearm * kForearm) / (2 * kUpperArm * d), -1.0, 1.0);
  const double a = std::acos(cos_a);
  const Point e1 = {shoulder.x + kUpperArm * std::cos(base + a),
                    shoulder.y + kUpperArm * std::sin(base + a)};
  const Point e2 = {shoulder.x + kUpperArm * std::cos(base - a),
                    shoulder.y + kUpperArm * std::sin(base - a)};
  // Prefer the elbow further out to the side (and lower on a tie).
  const double s1 = outward_sign * (e1.x - 200) + 0.3 * e1.y;
  const double s2 = outward_sign * (e2.x - 200) + 0.3 * e2.y;
  return s1 >= s2 ? e1 : e2;
}

void draw_torso(cairo_t* cr, const ConductorLook& look, const Pose& pose) {
  cairo_save(cr);
  cairo_translate(cr, 200, 400);
  cairo_scale(cr, 1 + 0.008 * pose.breath, 1 + 0.014 * pose.breath);
  cairo_translate(cr, -200, -400);

  // Neck.
  cairo_rectangle(cr, 184, 150, 32, 58);
  set_source(cr, mix(look.skin, {0, 0, 0, 1}, 0.28));
  cairo_fill(cr);

  // Coat: shoulders and a body widening a little to the desk.
  cairo_move_to(cr, 112, 400);
  cairo_curve_to(cr, 112, 300, 110, 240, 122, 214);
  cairo_curve_to(cr, 132, 196, 160, 192, 182, 188);
  cairo_line_to(cr, 218, 188);
  cairo_curve_to(cr, 240, 192, 268, 196, 278, 214);
  cairo_curve_to(cr, 290, 240, 288, 300, 288, 400);
  cairo_close_path(cr);
  set_source(cr, look.coat);
  cairo_fill(cr);
  // Flat shading keeps frames cheap: light on the left shoulder, shadow down the right side.
  cairo_move_to(cr, 114, 400);
  cairo_curve_to(cr, 114, 300, 112, 240, 124, 216);
  cairo_curve_to(cr, 134, 200, 156, 196, 176, 192);
  cairo_curve_to(cr, 150, 220, 140, 300, 146, 400);
  cairo_close_path(cr);
  set_source(cr, with_alpha(look.coat_light, 0.55));
  cairo_fill(cr);
  cairo_move_to(cr, 286, 400);
  cairo_curve_to(cr, 286, 300, 288, 240, 276, 216);
  cairo_curve_to(cr, 270, 230, 262, 320, 258, 400);
  cairo_close_path(cr);
  set_source(cr, {0, 0, 0, 0.3});
  cairo_fill(cr);

  // Shirt front in the V of the coat.
  cairo_move_to(cr, 178, 190);
  cairo_line_to(cr, 222, 190);
  cairo_line_to(cr, 200, 300);
  cairo_close_path(cr);
  set_source(cr, hex(0xf6f4ef));
  cairo_fill(cr);

  // Lapels.
  for (const double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 200 + side * 24, 188);
    cairo_line_to(cr, 200 + side * 46, 196);
    cairo_line_to(cr, 200 + side * 36, 232);
    cairo_line_to(cr, 200 + side * 48, 240);
    cairo_line_to(cr, 200 + side * 2, 306);
    cairo_close_path(cr);
    set_source(cr, mix(look.coat_light, look.coat, side < 0 ? 0.2 : 0.5));
    cairo_fill_preserve(cr);
    set_source(cr, look.lapel_edge);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }

  // Collar points and the tie or brooch.
  for (const double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 200, 196);
    cairo_line_to(cr, 200 + side * 20, 186);
    cairo_line_to(cr, 200 + side * 14, 204);
    cairo_close_path(cr);
    set_source(cr, hex(0xf4f2ee));
    cairo_fill(cr);
  }
  if (look.bow_tie) {
    cairo_move_to(cr, 200, 202);
    cairo_line_to(cr, 178, 192);
    cairo_line_to(cr, 178, 214);
    cairo_close_path(cr);
    cairo_move_to(cr, 200, 202);
    cairo_line_to(cr, 222, 192);
    cairo_line_to(cr, 222, 214);
    cairo_close_path(cr);
    set_source(cr, look.tie);
    cairo_fill(cr);
    circle(cr, 200, 202, 5);
    set_source(cr, mix(look.tie, {0.5, 0.5, 0.5, 1}, 0.3));
    cairo_fill(cr);
  } else {
    circle(cr, 200, 204, 8);
    set_source(cr, radial(197, 201, 1, 9, {{0, palette::gold_pale}, {1, palette::gold_dark}}));
    cairo_fill(cr);
  }
  // Buttons on the shirt.
  for (const double y : {236.0, 262.0}) {
    circle(cr, 200, y, 2.6);
    set_source(cr, hex(0x30323c));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void draw_desk(cairo_t* cr) {
  // The conductor's podium desk: dark wood with a gold rail and a warm glow on its edge.
  cairo_move_to(cr, 70, 400);
  cairo_line_to(cr, 86, 336);
  cairo_line_to(cr, 314, 336);
  cairo_line_to(cr, 330, 400);
  cairo_close_path(cr);
  set_source(cr, palette::wood);
  cairo_fill(cr);
  cairo_rectangle(cr, 70, 372, 260, 28);
  set_source(cr, with_alpha(palette::wood_dark, 0.6));
  cairo_fill(cr);
  cairo_rectangle(cr, 80, 326, 240, 14);
  set_source(cr, palette::gold);
  cairo_fill(cr);
  cairo_rectangle(cr, 80, 327, 240, 4);
  set_source(cr, palette::gold_pale);
  cairo_fill(cr);
  cairo_rectangle(cr, 80, 337, 240, 3);
  set_source(cr, palette::gold_dark);
  cairo_fill(cr);
  // Panel inlays.
  for (const double x : {112.0, 212.0}) {
    rounded_rect(cr, x, 352, 76, 40, 4);
    set_source(cr, with_alpha(palette::gold, 0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

void draw_hand(cairo_t* cr, const ConductorLook& look, Point hand, Point elbow, bool fist) {
  const double angle = std::atan2(hand.y - elbow.y, hand.x - elbow.x);
  cairo_save(cr);
  cairo_translate(cr, hand.x, hand.y);
  cairo_rotate(cr, angle);
  const Rgba shade = mix(look.skin, {0, 0, 0, 1}, 0.3);
  if (fist) {
    rounded_rect(cr, -6, -13, 26, 26, 9);
  } else {
    ellipse(cr, 8, 0, 15, 11);
  }
  set_source(cr, radial(4, -4, 2, 20, {{0, mix(look.skin, {1, 1, 1, 1}, 0.15)}, {1, shade}}));
  cairo_fill(cr);
  if (fist) {
    // Knuckle creases.
    for (const double y : {-5.0, 2.0, 9.0}) {
      cairo_move_to(cr, 12, y - 3);
      cairo_line_to(cr, 19, y - 3);
    }
    set_source(cr, with_alpha(shade, 0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void draw_arm(cairo_t* cr, const ConductorLook& look, Point shoulder, Point hand, double side,
              const Pose& pose, bool with_baton) {
  const Point elbow = elbow_for(shoulder, hand, side);
  const double fore_angle = std::atan2(hand.y - elbow.y, hand.x - elbow.x);
  const Point wrist = {hand.x - 8 * std::cos(fore_angle), hand.y - 8 * std::sin(fore_angle)};

  if (with_baton) {
    // The baton leaves the hand along the forearm, turned up towards the orchestra.
    const double up = -std::numbers::pi / 2;
    double target = fore_angle + pose.baton_lift *
                                     std::remainder(up - fore_angle, 2 * std::numbers::pi) /
                                     std::max(1.0, pose.baton_lift + 0.4);
    if (pose.fists) target = up - 0.4;
    const Point tip = {hand.x + 96 * std::cos(target), hand.y + 96 * std::sin(target)};
    cairo_move_to(cr, hand.x, hand.y);
    cairo_line_to(cr, tip.x, tip.y);
    set_source(cr, with_alpha(palette::gold_pale, 0.35));
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set_source(cr, hex(0xfbf8ef));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
  }

  // Sleeve: a dark outline, then the cloth.
  cairo_move_to(cr, shoulder.x, shoulder.y);
  cairo_line_to(cr, elbow.x, elbow.y);
  cairo_line_to(cr, wrist.x, wrist.y);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set_source(cr, mix(look.coat, {0, 0, 0, 1}, 0.5));
  cairo_set_line_width(cr, 31);
  cairo_stroke_preserve(cr);
  set_source(cr, mix(look.coat, look.coat_light, 0.35));
  cairo_set_line_width(cr, 27);
  cairo_stroke(cr);
  // Shirt cuff.
  const Point cuff = {wrist.x - 4 * std::cos(fore_angle), wrist.y - 4 * std::sin(fore_angle)};
  cairo_move_to(cr, cuff.x, cuff.y);
  cairo_line_to(cr, wrist.x + 2 * std::cos(fore_angle), wrist.y + 2 * std::sin(fore_angle));
  set_source(cr, hex(0xf2efe8));
  cairo_set_line_width(cr, 22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);

  draw_hand(cr, look, hand, elbow, pose.fists);
}

}  // namespace

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void draw_conductor_frame(cairo_t* cr, const ConductorLook& look, Clip clip, double phase) {
  const Pose pose = pose_for(clip, phase);
  auto body_frame = [&] {
    cairo_translate(cr, 200 + pose.dx, 400);
    cairo_rotate(cr, pose.sway);
    cairo_translate(cr, -200, -400 + pose.dy);
  };

  auto head_frame = [&] {
    cairo_translate(cr, kNeckPivot.x, kNeckPivot.y + pose.head_dy);
    cairo_rotate(cr, pose.head_tilt);
    cairo_translate(cr, -kNeckPivot.x, -kNeckPivot.y);
  };

  cairo_save(cr);
  body_frame();
  cairo_save(cr);
  head_frame();
  draw_hair_behind(cr, look);
  cairo_restore(cr);
  draw_torso(cr, look, pose);
  cairo_save(cr);
  head_frame();
  draw_head(cr, look, pose);
  if (pose.steam >= 0) draw_steam(cr, pose.steam);
  cairo_restore(cr);
  cairo_restore(cr);

  draw_desk(cr);

  cairo_save(cr);
  body_frame();
  draw_arm(cr, look, kFreeShoulder, pose.free_hand, 1, pose, false);
  draw_arm(cr, look, kBatonShoulder, pose.baton_hand, -1, pose, true);
  cairo_restore(cr);
}

}  // namespace podium::art
