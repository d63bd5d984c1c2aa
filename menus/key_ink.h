#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace podium {

// On a key's letter: its colour follows the key's look, so that it stays readable on the lit
// key's gold as well as on the resting key.
class KeyInk : public Cloneable<KeyInk> {
 public:
  Color resting{1, 1, 1, 1};
  Color lit{0.1f, 0.1f, 0.1f, 1};

  void on_frame() override;
};

}  // namespace podium
