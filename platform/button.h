#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/pointer_receiver.h"

namespace podium {

// A pressable widget with colour states. By default it follows the pointer itself (Hover when
// a mouse is over it, Pressed while held); with automatic states off, only code sets them.
// Clicking runs the appended click calls in order.
class Button : public Cloneable<Button>, public PointerReceiver {
 public:
  enum class State { Normal, Hover, Pressed, Disabled };

  State state() const { return state_; }
  void set_state(State s) { state_ = s; }
  bool automatic_states() const { return automatic_states_; }
  void set_automatic_states(bool on) { automatic_states_ = on; }
  bool enabled() const { return state_ != State::Disabled; }

  // Tint per state and, optionally, a sprite name per state (empty: keep the widget's own).
  Color tint(State s) const { return tints_[static_cast<int>(s)]; }
  void set_tint(State s, Color c) { tints_[static_cast<int>(s)] = c; }
  const std::string& sprite_for(State s) const { return sprites_[static_cast<int>(s)]; }
  void set_sprite_for(State s, std::string name) {
    sprites_[static_cast<int>(s)] = std::move(name);
  }

  // Click calls that code appends; each click runs all of them in order.
  std::vector<std::function<void()>> click_calls;

  // A keyboard shortcut shown on the button and pressed by the window backend (0: none).
  char shortcut() const { return shortcut_; }
  void set_shortcut(char key) { shortcut_ = key; }
  // Further keys that press the button as its shortcut does (none shown).
  void add_shortcut(char key) { more_shortcuts_.push_back(key); }
  bool has_shortcut(char key) const {
    return key != 0 &&
           (key == shortcut_ || std::find(more_shortcuts_.begin(), more_shortcuts_.end(), key) !=
                                    more_shortcuts_.end());
  }
  // The pitch class (0 = C to 11 = B) whose notes on a MIDI keyboard press it (-1: none).
  int pitch_class() const { return pitch_class_; }
  void set_pitch_class(int pitch_class) { pitch_class_ = pitch_class; }

  void on_pointer_press(bool pressed) override;
  void on_pointer_hover(bool over) override;
  void on_pointer_click() override;
  // Hidden, it is under no pointer: it comes back in its Normal state.
  void on_deactivate() override;

 private:
  State state_ = State::Normal;
  bool automatic_states_ = true;
  bool hovered_ = false;
  char shortcut_ = 0;
  std::vector<char> more_shortcuts_;
  int pitch_class_ = -1;
  Color tints_[4] = {
      {1, 1, 1, 1}, {1, 0.95f, 0.8f, 1}, {0.75f, 0.7f, 0.6f, 1}, {0.5f, 0.5f, 0.5f, 1}};
  std::string sprites_[4];
};

}  // namespace podium
