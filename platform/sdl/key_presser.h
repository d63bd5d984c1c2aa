#pragma once

// Keyboard play in the window: SDL key events become shortcut presses (`ShortcutKeys`). Key
// repeat is ignored.

#include <SDL.h>

#include <cstdint>

#include "platform/shortcut_keys.h"

namespace podium {
class Runtime;
}  // namespace podium

namespace podium::sdl {

// The shortcut character of an SDL key, 0 for keys that have none.
char shortcut_of(SDL_Keycode key);

class KeyPresser {
 public:
  static constexpr int kFirstKeyPointer = ShortcutKeys::kFirstKeyPointer;

  // Queues the pointer event a key event stands for; true when one was queued.
  // `stamp` is when the key event happened, carried by the pointer event it becomes.
  bool on_key(const SDL_KeyboardEvent& key, Runtime& runtime, std::uint64_t stamp = 0);
  // Lets go of every held key (the window lost the keyboard).
  void release_all(Runtime& runtime) { keys_.release_all(runtime); }
  std::size_t held() const { return keys_.held(); }

 private:
  ShortcutKeys keys_;
};

}  // namespace podium::sdl
