#include "platform/widget.h"

#include "platform/object.h"

namespace podium {

Rect Widget::rect() const {
  if (const Widget* target = anchor_target_.get(); target && target != this) {
    const Rect t = target->rect();
    auto across = [](float from, float to, const Anchor& a) {
      return from + (to - from) * a.relative + a.absolute;
    };
    return {across(t.left, t.right, left_anchor), across(t.bottom, t.top, bottom_anchor),
            across(t.left, t.right, right_anchor), across(t.bottom, t.top, top_anchor)};
  }
  const Vec2 scale = object().world_scale();
  return Rect::around(object().world_position(), {size_.x * scale.x, size_.y * scale.y});
}

}  // namespace podium
