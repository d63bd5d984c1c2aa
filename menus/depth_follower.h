#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/widget.h"

namespace podium {

// Keeps its object's widget drawn just above another widget, whatever depth that one is
// given: a key's letters stay on their plate when the tutorial lifts the plate.
class DepthFollower : public Cloneable<DepthFollower> {
 public:
  Ref<Widget> leader;
  int offset = 1;

  void on_frame() override;
};

}  // namespace podium
