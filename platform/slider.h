#pragma once

#include "platform/component.h"
#include "platform/pointer_receiver.h"

namespace podium {

// A horizontal slider with a value from 0 to 1. Its object's widget is the track; pressing on
// the track or dragging along it moves the value.
class Slider : public Cloneable<Slider>, public PointerReceiver {
 public:
  float value() const { return value_; }
  void set_value(float v);

  void on_pointer_press(bool pressed) override;
  void on_pointer_drag(Vec2 delta) override;

 private:
  float value_ = 0;
};

}  // namespace podium
