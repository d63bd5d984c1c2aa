#include "platform/button.h"

namespace podium {

void Button::on_pointer_press(bool pressed) {
  if (!automatic_states_ || !enabled()) return;
  state_ = pressed ? State::Pressed : (hovered_ ? State::Hover : State::Normal);
}

void Button::on_pointer_hover(bool over) {
  hovered_ = over;
  if (!automatic_states_ || !enabled() || state_ == State::Pressed) return;
  state_ = over ? State::Hover : State::Normal;
}

void Button::on_pointer_click() {
  if (!enabled()) return;
  // A call may append further calls; those run from the next click on.
  const std::size_t count = click_calls.size();
  for (std::size_t k = 0; k < count; ++k) click_calls[k]();
}

}  // namespace podium
