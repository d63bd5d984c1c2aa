#pragma once

// Where the conductor's body, hands and face are at one phase of a clip.

#include "platform/sdl/art/conductor.h"

namespace podium::art {

struct Point {
  double x = 0;
  double y = 0;
};

struct Pose {
  double sway = 0;  // radians, about the foot of the figure
  double dx = 0;    // body shift in design units
  double dy = 0;
  double breath = 0;     // -1 (out) .. 1 (chest full)
  double head_tilt = 0;  // radians
  double head_dy = 0;
  Point baton_hand;       // the right hand, on the viewer's left
  Point free_hand;        // the left hand, on the viewer's right
  double baton_lift = 0;  // how far the baton turns up from the line of the forearm
  bool fists = false;
  double anger = 0;       // 0 calm .. 1 red with rage
  double mouth_open = 0;  // 0 closed .. 1 shouting
  double smile = 0;       // -1 scowl .. 1 smile
  double brow = 0;        // -1 frown .. 1 raised
  double eyes_open = 1;   // 0 closed .. 1 open
  double steam = -1;      // negative: none; else the phase of the steam puffs
};

Pose pose_for(Clip clip, double phase);

}  // namespace podium::art
