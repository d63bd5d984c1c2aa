#pragma once

#include "platform/math.h"

namespace podium {

// Implemented by components that react to pointer input on their object. The pointer input
// calls every receiver on the hit object, in component order.
class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;
  virtual void on_pointer_press(bool /*pressed*/) {}
  virtual void on_pointer_click() {}
  virtual void on_pointer_double_click() {}
  virtual void on_pointer_hover(bool /*over*/) {}
  virtual void on_pointer_drag(Vec2 /*delta*/) {}
  virtual void on_pointer_drag_over() {}
  virtual void on_pointer_drag_out() {}
};

}  // namespace podium
