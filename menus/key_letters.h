#pragma once

#include <vector>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/widget.h"

namespace podium {

// The letters on the keys, all of them once a frame, in the order they were added: each is
// drawn just above its key's plate, whatever depth the plate is given (the tutorial lifts it),
// and one with an ink key takes the dark ink while that key shows lit, so that white letters
// stay readable on a black key's gold. A letter whose object is inactive is left as it is.
class KeyLetters : public Cloneable<KeyLetters> {
 public:
  Color resting_ink{1, 1, 1, 1};
  Color lit_ink{0.1f, 0.1f, 0.1f, 1};

  // `ink_key` may be nullptr: the letter keeps its colour.
  void add(Widget& text, const Widget& plate, const Button* ink_key);

  void on_frame() override;

 private:
  struct Letter {
    Ref<Widget> text;
    Ref<const Widget> plate;
    Ref<const Button> ink_key;
    bool inked;
  };
  std::vector<Letter> letters_;
};

}  // namespace podium
