#include "platform/sdl/key_presser.h"

#include "platform/button.h"
#include "platform/object.h"
#include "platform/pointer_input.h"
#include "platform/runtime.h"
#include "platform/widget.h"

namespace podium::sdl {

char shortcut_of(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<char>(key);
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<char>(key);
  if (key == SDLK_ESCAPE) return '\x1b';
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return '\r';
  if (key == SDLK_SPACE) return ' ';
  return 0;
}

Object* find_shortcut_target(const Runtime& runtime, char shortcut) {
  const Widget* best = nullptr;
  for (const Widget* w : runtime.widgets()) {
    const Object& o = w->object();
    if (!o.active_in_hierarchy()) continue;
    const auto* button = o.get_component<Button>();
    if (!button || button->shortcut() != shortcut) continue;
    if (!best || w->depth() >= best->depth()) best = w;
  }
  return best ? &best->object() : nullptr;
}

bool KeyPresser::on_key(const SDL_KeyboardEvent& key, Runtime& runtime, std::uint64_t stamp) {
  const char c = shortcut_of(key.keysym.sym);
  if (c == 0) return false;
  if (key.type == SDL_KEYDOWN) {
    if (key.repeat || held_.contains(c)) return false;
    Object* target = find_shortcut_target(runtime, c);
    if (!target) return false;
    const Vec2 centre = target->component<Widget>().rect().centre();
    const Held held{kFirstKeyPointer + static_cast<unsigned char>(c), centre};
    held_[c] = held;
    runtime.pointer().queue({PointerEvent::Kind::Down, held.pointer, held.position, false, stamp});
    return true;
  }
  auto it = held_.find(c);
  if (it == held_.end()) return false;
  runtime.pointer().queue(
      {PointerEvent::Kind::Up, it->second.pointer, it->second.position, false, stamp});
  held_.erase(it);
  return true;
}

void KeyPresser::release_all(Runtime& runtime) {
  for (const auto& [c, held] : held_)
    runtime.pointer().queue({PointerEvent::Kind::Up, held.pointer, held.position, false});
  held_.clear();
}

}  // namespace podium::sdl
