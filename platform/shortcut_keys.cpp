#include "platform/shortcut_keys.h"

#include "platform/button.h"
#include "platform/object.h"
#include "platform/pointer_input.h"
#include "platform/runtime.h"
#include "platform/widget.h"

namespace podium {

namespace {
// Whether a press at the widget's centre lands on it (or on a part of it): a button that a
// panel covers is out of the keyboard's reach as it is out of the mouse's.
bool reachable(const Runtime& runtime, const Widget& w) {
  for (const Object* o = runtime.pointer().hit_test(w.rect().centre()); o; o = o->parent())
    if (o == &w.object()) return true;
  return false;
}
}  // namespace

Object* find_shortcut_target(const Runtime& runtime, char shortcut) {
  const Widget* best = nullptr;
  for (const Widget* w : runtime.widgets()) {
    const Object& o = w->object();
    if (!o.active_in_hierarchy()) continue;
    const auto* button = o.get_component<Button>();
    if (!button || !button->has_shortcut(shortcut)) continue;
    if (best && w->depth() < best->depth()) continue;
    if (reachable(runtime, *w)) best = w;
  }
  return best ? &best->object() : nullptr;
}

bool ShortcutKeys::press(char shortcut, Runtime& runtime, std::uint64_t stamp) {
  if (shortcut == 0 || held_.contains(shortcut)) return false;
  Object* target = find_shortcut_target(runtime, shortcut);
  if (!target) return false;
  const Vec2 centre = target->component<Widget>().rect().centre();
  const Held held{kFirstKeyPointer + static_cast<unsigned char>(shortcut), centre};
  held_[shortcut] = held;
  runtime.pointer().queue({PointerEvent::Kind::Down, held.pointer, held.position, false, stamp});
  return true;
}

bool ShortcutKeys::release(char shortcut, Runtime& runtime, std::uint64_t stamp) {
  auto it = held_.find(shortcut);
  if (it == held_.end()) return false;
  runtime.pointer().queue(
      {PointerEvent::Kind::Up, it->second.pointer, it->second.position, false, stamp});
  held_.erase(it);
  return true;
}

void ShortcutKeys::release_all(Runtime& runtime) {
  for (const auto& [c, held] : held_)
    runtime.pointer().queue({PointerEvent::Kind::Up, held.pointer, held.position, false});
  held_.clear();
}

}  // namespace podium
