#include "menus/depth_follower.h"

#include "platform/object.h"

namespace podium {

void DepthFollower::on_frame() {
  if (const Widget* lead = leader.get())
    object().component<Widget>().set_depth(lead->depth() + offset);
}

}  // namespace podium
