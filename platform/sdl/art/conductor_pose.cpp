#include "platform/sdl/art/conductor_pose.h"

#include <array>
#include <cmath>
#include <numbers>

namespace podium::art {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// The baton hand's path through one bar of four: down, across, out, up, with small rebounds
// after each beat. A closed Catmull-Rom curve runs through these points.
constexpr std::array<Point, 8> kBeatPattern = {{
    {148, 196},  // top, before the downbeat
    {160, 300},  // beat 1
    {170, 262},
    {232, 292},  // beat 2, across the body
    {205, 262},
    {92, 284},  // beat 3, out to the side
    {104, 244},
    {136, 226},  // beat 4, rising
}};

Point catmull_rom(const Point& p0, const Point& p1, const Point& p2, const Point& p3, double t) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  auto axis = [&](double a, double b, double c, double d) {
    return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                  (-a + 3 * b - 3 * c + d) * t3);
  };
  return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

Point beat_path(double phase) {
  const std::size_t n = kBeatPattern.size();
  const double u = phase * static_cast<double>(n);
  const auto i = static_cast<std::size_t>(u) % n;
  const double t = u - std::floor(u);
  return catmull_rom(kBeatPattern[(i + n - 1) % n], kBeatPattern[i], kBeatPattern[(i + 1) % n],
                     kBeatPattern[(i + 2) % n], t);
}

Pose stay(double phase) {
  Pose pose;
  const double s = std::sin(kTau * phase);
  pose.sway = 0.025 * s;
  pose.breath = std::sin(kTau * phase - 0.6);
  pose.dy = -1.5 * pose.breath;
  pose.head_tilt = 0.03 * std::sin(kTau * phase + 0.8);
  pose.head_dy = -1.0 * pose.breath;
  pose.baton_hand = {150 - 3 * s, 318 - 2 * pose.breath};
  pose.free_hand = {252 - 3 * s, 320 - 2 * pose.breath};
  pose.baton_lift = 0.9;
  pose.smile = 0.45;
  pose.brow = 0.15;
  // A blink a little after the middle of each breath.
  const double blink = std::abs(phase - 0.62);
  pose.eyes_open = blink < 0.04 ? blink / 0.04 : 1.0;
  return pose;
}

Pose tact(double phase) {
  Pose pose;
  pose.baton_hand = beat_path(phase);
  // The body dips a little into every beat.
  const double beat = std::fmod(phase * 4.0 + 0.875, 1.0);
  const double dip = std::exp(-8.0 * beat);
  pose.dy = 3.0 * dip;
  pose.head_dy = 2.5 * dip;
  pose.sway = 0.02 * std::sin(kTau * phase);
  pose.head_tilt = -0.04 * std::sin(kTau * phase);
  pose.breath = std::sin(kTau * phase);
  pose.free_hand = {290 + 6 * std::sin(kTau * phase), 262 - 18 * std::sin(kTau * 2 * phase)};
  pose.baton_lift = 1.2;
  pose.smile = 0.25;
  pose.brow = 0.4;
  pose.mouth_open = 0.12;
  return pose;
}

Pose angry(double phase) {
  Pose pose;
  const double shake = std::sin(kTau * 8 * phase);
  pose.dx = 5.0 * shake;
  pose.sway = 0.03 * shake;
  pose.head_tilt = 0.05 * std::sin(kTau * 8 * phase + 1.0);
  pose.breath = std::sin(kTau * 2 * phase);
  pose.fists = true;
  const double pump = std::sin(kTau * 4 * phase);
  pose.baton_hand = {132, 196 + 14 * pump};
  pose.free_hand = {268, 200 - 14 * pump};
  pose.baton_lift = 0.2;
  pose.anger = 0.8 + 0.2 * std::sin(kTau * 2 * phase);
  pose.mouth_open = 0.55 + 0.45 * std::abs(std::sin(kTau * 3 * phase));
  pose.smile = -1;
  pose.brow = -1;
  pose.steam = phase;
  return pose;
}

}  // namespace

Pose pose_for(Clip clip, double phase) {
  switch (clip) {
    case Clip::Tact:
      return tact(phase);
    case Clip::Angry:
      return angry(phase);
    case Clip::Stay:
    case Clip::None:
      break;
  }
  return stay(phase);
}

}  // namespace podium::art
