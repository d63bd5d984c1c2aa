#pragma once

#include <array>

#include "platform/component.h"
#include "platform/object.h"

namespace podium {

// On the tutorial's hand: keeps it just above the first lit key, pointing down at it.
class TutorialPointer : public Cloneable<TutorialPointer> {
 public:
  std::array<ObjectRef, 12> keys;
  float gap = 70;  // canvas units between the hand's centre and the key's top

  void on_frame() override;
};

}  // namespace podium
