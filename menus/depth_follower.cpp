#include "menus/depth_follower.h"

#include "platform/object.h"

namespace podium {

void DepthFollower::on_frame() {
  const Widget* lead = leader.get();
  if (!lead) return;
  if (!own_) own_ = &object().component<Widget>();
  own_->set_depth(lead->depth() + offset);
}

}  // namespace podium
