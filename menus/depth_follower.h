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

  DepthFollower() = default;
  // A copy finds the widget of its own object.
  DepthFollower(const DepthFollower& other)
      : Cloneable(other), leader(other.leader), offset(other.offset) {}

  void on_frame() override;

 private:
  Widget* own_ = nullptr;  // the object's widget, once found (an object keeps its components)
};

}  // namespace podium
