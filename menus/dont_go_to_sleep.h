#pragma once

#include "platform/component.h"

namespace podium {

// Keeps the game running in the background and the screen from ever sleeping.
class DontGoToSleep : public Cloneable<DontGoToSleep> {
 public:
  void on_start() override;
};

}  // namespace podium
