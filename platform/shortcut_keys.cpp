#include "platform/shortcut_keys.h"

#include <algorithm>
#include <cmath>

#include "platform/button.h"
#include "platform/object.h"
#include "platform/pointer_input.h"
#include "platform/runtime.h"
#include "platform/slider.h"
#include "platform/sprite.h"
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

namespace {
constexpr float kSliderStep = 0.1f;
constexpr float kFocusBandAlpha = 0.12f;

bool is_arrow(char c) {
  return c == ShortcutKeys::kLeft || c == ShortcutKeys::kRight || c == ShortcutKeys::kUp ||
         c == ShortcutKeys::kDown;
}

// What the arrows may focus: a shown, reachable slider, or button that follows the pointer by
// itself.
const Widget* focusable(const Runtime& runtime, const Object& o) {
  if (!o.active_in_hierarchy()) return nullptr;
  const auto* button = o.get_component<Button>();
  const auto* widget = o.get_component<Widget>();
  if (!widget) return nullptr;
  if (!o.get_component<Slider>() && (!button || !button->automatic_states())) return nullptr;
  return reachable(runtime, *widget) ? widget : nullptr;
}

// A focused button shows its Hover look; a focused slider lights the band around its track.
void show_focus(Object* o, bool on) {
  if (!o) return;
  if (o->get_component<Slider>()) {
    if (auto* band = o->get_component<Sprite>()) {
      Color c = band->color();
      c.a = on ? std::max(c.a, kFocusBandAlpha) : (c.a == kFocusBandAlpha ? 0 : c.a);
      band->set_color(c);
    }
    return;
  }
  Button& button = o->component<Button>();
  if (on) {
    if (button.state() == Button::State::Normal) button.set_state(Button::State::Hover);
  } else if (button.state() == Button::State::Hover) {
    button.set_state(Button::State::Normal);
  }
}
}  // namespace

Object* ShortcutKeys::focused(const Runtime& runtime) const {
  Object* o = focus_.get();
  return o && focusable(runtime, *o) ? o : nullptr;
}

void ShortcutKeys::move_focus(char arrow, Runtime& runtime) {
  Object* from = focused(runtime);
  const Widget* best = nullptr;
  if (!from) {
    if (Object* fallback = find_shortcut_target(runtime, '\r');
        fallback && focusable(runtime, *fallback)) {
      best = &fallback->component<Widget>();
    } else {
      float best_score = 0;
      for (const Widget* w : runtime.widgets()) {
        if (!focusable(runtime, w->object())) continue;
        const Vec2 c = w->rect().centre();
        const float score = c.x - 2 * c.y;  // top first, then left
        if (!best || score < best_score) best = w, best_score = score;
      }
    }
  } else {
    const Vec2 dir = arrow == kLeft    ? Vec2{-1, 0}
                     : arrow == kRight ? Vec2{1, 0}
                     : arrow == kUp    ? Vec2{0, 1}
                                       : Vec2{0, -1};
    const Vec2 origin = from->component<Widget>().rect().centre();
    float best_score = 0;
    for (const Widget* w : runtime.widgets()) {
      if (&w->object() == from || !focusable(runtime, w->object())) continue;
      const Vec2 c = w->rect().centre();
      const float along = (c.x - origin.x) * dir.x + (c.y - origin.y) * dir.y;
      const float across = std::abs((c.x - origin.x) * dir.y - (c.y - origin.y) * dir.x);
      if (along <= 1 || across > 2 * along) continue;  // behind, or too far to the side
      const float score = along + 2 * across;
      if (!best || score < best_score) best = w, best_score = score;
    }
  }
  if (!best) return;
  show_focus(from ? from : focus_.get(), false);
  focus_ = ObjectRef(best->object());
  show_focus(focus_.get(), true);
}

bool ShortcutKeys::press(char shortcut, Runtime& runtime, std::uint64_t stamp) {
  if (shortcut == 0 || held_.contains(shortcut)) return false;
  if (is_arrow(shortcut)) {
    Object* on = focused(runtime);
    if (Slider* slider = on ? on->get_component<Slider>() : nullptr;
        slider && (shortcut == kLeft || shortcut == kRight)) {
      // On the tenths, so that ten steps down end at exactly 0.
      const float steps = std::round(slider->value() / kSliderStep) + (shortcut == kRight ? 1 : -1);
      slider->set_value(steps * kSliderStep);
    } else {
      move_focus(shortcut, runtime);
    }
    return true;
  }
  Object* target = nullptr;
  if (shortcut == '\r' || shortcut == ' ') target = focused(runtime);
  if (!target) target = find_shortcut_target(runtime, shortcut);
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
