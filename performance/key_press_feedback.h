#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/pointer_receiver.h"

namespace podium {

// On each key: shows the key pressed while it is held and sounds the key's sample as it goes
// down, whether or not the key is lit.
class IncorrectPressKey : public Cloneable<IncorrectPressKey>, public PointerReceiver {
 public:
  bool ispressed = false;

  void PressKey(Object& _key);
  void UnPressKey(Object& _key);
  void on_pointer_press(bool pressed) override;
};

// Holds the keys for touch handling; it takes no part in judging.
class TouchControl : public Cloneable<TouchControl> {
 public:
  std::vector<ObjectRef> Keys;
  void on_frame() override {}
};

}  // namespace podium
