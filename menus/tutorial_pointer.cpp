#include "menus/tutorial_pointer.h"

#include "core/core_button.h"
#include "platform/widget.h"

namespace podium {

void TutorialPointer::on_frame() {
  for (const ObjectRef& key : keys) {
    if (!key || !key->component<Core_button>().isSelected) continue;
    const Rect face = key->component<Widget>().rect();
    const Vec2 hand = object().world_position();
    // Move by the difference in canvas units: the hand's parents are not scaled.
    const Vec3 local = object().local_position();
    object().set_local_position(
        {local.x + face.centre().x - hand.x, local.y + face.top + gap - hand.y, local.z});
    return;
  }
}

}  // namespace podium
