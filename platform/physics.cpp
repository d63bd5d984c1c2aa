#include "platform/physics.h"

#include <algorithm>

#include "platform/object.h"

namespace podium {

namespace {
// Inline in the zones' step, where it runs for every collider: called, its rectangle went
// through memory.
inline Rect box_of(const Object& o, Vec2 size, Vec2 offset) {
  const Vec2 s = o.world_scale();
  const Vec2 p = o.world_position();
  return Rect::around({p.x + offset.x * s.x, p.y + offset.y * s.y}, {size.x * s.x, size.y * s.y});
}
}  // namespace

Rect BoxCollider::world_rect() const {
  return box_of(object(), size, offset);
}
Rect TriggerZone::world_rect() const {
  return box_of(object(), size, offset);
}

void TriggerZone::step(const std::vector<BoxCollider*>& colliders) {
  if (!object().active_in_hierarchy()) {
    inside_.clear();
    return;
  }
  const Rect zone = world_rect();
  now_.clear();
  entered_.clear();
  stayed_.clear();
  for (BoxCollider* c : colliders) {
    if (!c->enabled() || !c->object().active_in_hierarchy()) continue;
    if (!zone.overlaps(c->world_rect())) continue;
    now_.emplace_back(*c);
    const bool was_inside =
        std::any_of(inside_.begin(), inside_.end(), [&](const auto& r) { return r.get() == c; });
    (was_inside ? stayed_ : entered_).emplace_back(*c);
  }
  inside_.swap(now_);
  if (entered_.empty() && stayed_.empty()) return;  // nobody to tell
  // Receivers are taken first: a receiver may change the zone's object.
  std::vector<Ref<Component>> receivers;
  for (const auto& comp : object().components())
    if (dynamic_cast<TriggerReceiver*>(comp.get())) receivers.emplace_back(*comp);
  for (auto& r : receivers) {
    for (auto& c : entered_)
      if (r && c) dynamic_cast<TriggerReceiver*>(r.get())->on_trigger_enter(*c);
    for (auto& c : stayed_)
      if (r && c) dynamic_cast<TriggerReceiver*>(r.get())->on_trigger_stay(*c);
  }
}

}  // namespace podium
