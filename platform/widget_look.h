#pragma once

// How a widget looks this frame: its sprite (a button's state may swap it), tint, opacity
// under the fades of its parents, rotation, and the rise of a note mark being removed. Every
// backend that draws the widget list draws this.

#include <string>

#include "platform/math.h"

namespace podium {

class Widget;

struct WidgetLook {
  // Canvas units a note mark rises while its removal clip plays (it fades out meanwhile).
  static constexpr float kRemovalRise = 40;

  float alpha = 1;
  float rise = 0;
  float angle = 0;  // degrees, anticlockwise on the canvas
  Color color{};
  std::string sprite;
};

WidgetLook look_of(const Widget& widget);

}  // namespace podium
