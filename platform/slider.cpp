#include "platform/slider.h"

#include <cmath>

#include "platform/object.h"
#include "platform/pointer_input.h"
#include "platform/runtime.h"
#include "platform/widget.h"

namespace podium {

void Slider::set_value(float v) {
  if (std::isnan(v)) v = 0;
  value_ = v < 0 ? 0.0f : (v > 1 ? 1.0f : v);
}

void Slider::on_pointer_press(bool pressed) {
  if (!pressed) return;
  const Widget* track = object().get_component<Widget>();
  if (!track) return;
  const Rect r = track->rect();
  if (r.width() > 0) set_value((runtime().pointer().event_position().x - r.left) / r.width());
}

void Slider::on_pointer_drag(Vec2 delta) {
  const Widget* track = object().get_component<Widget>();
  if (!track) return;
  const Rect r = track->rect();
  if (r.width() > 0) set_value(value_ + delta.x / r.width());
}

}  // namespace podium
