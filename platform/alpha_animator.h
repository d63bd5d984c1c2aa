#pragma once

#include "platform/component.h"

namespace podium {

// The opacity of its object and everything under it, 1 fully visible.
class AlphaAnimator : public Cloneable<AlphaAnimator> {
 public:
  float alpha = 1;
};

}  // namespace podium
