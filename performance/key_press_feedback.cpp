#include "performance/key_press_feedback.h"

#include "core/core_button.h"
#include "platform/audio_source.h"
#include "platform/button.h"

namespace podium {

void IncorrectPressKey::PressKey(Object& _key) {
  _key.component<Button>().set_state(Button::State::Pressed);
}

void IncorrectPressKey::UnPressKey(Object& _key) {
  // A key lit again while it was held (the next note on the same key) shows lit once let go.
  const bool lit = _key.component<Core_button>().isSelected;
  _key.component<Button>().set_state(lit ? Button::State::Hover : Button::State::Normal);
}

void IncorrectPressKey::on_pointer_press(bool /*pressed*/) {
  // One notification for press and release: the field's old value says which it is.
  const bool was_pressed = ispressed;
  ispressed = !ispressed;
  if (was_pressed) {
    UnPressKey(object());
    return;
  }
  PressKey(object());
  object().component<Core_button>().PlayNote(object().component<AudioSource>().clip);
}

}  // namespace podium
