#pragma once

// Keyboard play for every backend: a key whose character is some active button's shortcut
// holds a pointer down at that button's centre for as long as the key is held, one pointer per
// key so that chords work. Escape and Enter are the shortcuts '\x1b' and '\r'. A backend turns
// its own key codes into these characters and leaves key repeat out.

#include <cstdint>
#include <map>

#include "platform/math.h"

namespace podium {

class Object;
class Runtime;

// The active object whose button has the shortcut and that a press at its centre reaches (the
// topmost one when several do); none when every such button is covered.
Object* find_shortcut_target(const Runtime& runtime, char shortcut);

class ShortcutKeys {
 public:
  static constexpr int kFirstKeyPointer = 1 << 20;

  // Queue the pointer event a key going down or up stands for; true when one was queued.
  // `stamp` is when the key event happened, carried by the pointer event it becomes.
  bool press(char shortcut, Runtime& runtime, std::uint64_t stamp = 0);
  bool release(char shortcut, Runtime& runtime, std::uint64_t stamp = 0);
  // Lets go of every held key (the window lost the keyboard).
  void release_all(Runtime& runtime);
  std::size_t held() const { return held_.size(); }

 private:
  struct Held {
    int pointer = 0;
    Vec2 position{};
  };
  std::map<char, Held> held_;
};

}  // namespace podium
