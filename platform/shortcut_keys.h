#pragma once

// Keyboard play for every backend: a key whose character is some active button's shortcut
// holds a pointer down at that button's centre for as long as the key is held, one pointer per
// key so that chords work. Escape and Enter are the shortcuts '\x1b' and '\r'. A backend turns
// its own key codes into these characters and leaves key repeat out.
//
// Without a mouse, the arrow keys (`kLeft`...) walk a focus over the buttons a press can reach,
// shown in their Hover look, and over the sliders; Enter or Space then presses the focused
// button instead of the default one, and Left and Right move a focused slider by a tenth.
// Buttons whose states only code sets (the piano's keys) take no focus.

#include <cstdint>
#include <map>

#include "platform/math.h"
#include "platform/object.h"

namespace podium {

class Object;
class Runtime;

// The active object whose button has the shortcut and that a press at its centre reaches (the
// topmost one when several do); none when every such button is covered.
Object* find_shortcut_target(const Runtime& runtime, char shortcut);

class ShortcutKeys {
 public:
  static constexpr int kFirstKeyPointer = 1 << 20;
  static constexpr char kLeft = '\x11', kRight = '\x12', kUp = '\x13', kDown = '\x14';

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
  // Moves the focus to the nearest focusable button in the arrow's direction; the first arrow
  // focuses the default button (Enter's), or the topmost-left one.
  void move_focus(char arrow, Runtime& runtime);
  Object* focused(const Runtime& runtime) const;

  std::map<char, Held> held_;
  ObjectRef focus_;
};

}  // namespace podium
