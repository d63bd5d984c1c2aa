#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace podium {

class Button;
class Object;
class Widget;

// On a key's letter: its colour follows the key's look, so that it stays readable on the lit
// key's gold as well as on the resting key.
class KeyInk : public Cloneable<KeyInk> {
 public:
  Color resting{1, 1, 1, 1};
  Color lit{0.1f, 0.1f, 0.1f, 1};

  KeyInk() = default;
  // A copy finds the key and the text of its own object.
  KeyInk(const KeyInk& other) : Cloneable(other), resting(other.resting), lit(other.lit) {}

  void on_frame() override;

 private:
  // Found once and kept (an object keeps its components), the key's anew when the letter has
  // another parent.
  const Object* key_ = nullptr;
  const Button* button_ = nullptr;
  Widget* text_ = nullptr;
};

}  // namespace podium
