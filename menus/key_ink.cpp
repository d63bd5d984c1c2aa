#include "menus/key_ink.h"

#include "platform/button.h"
#include "platform/object.h"
#include "platform/widget.h"

namespace podium {

void KeyInk::on_frame() {
  const Object* key = object().parent();
  if (key != key_ || !button_) {
    key_ = key;
    button_ = key ? key->get_component<Button>() : nullptr;
  }
  if (!text_) text_ = object().get_component<Widget>();
  if (!button_ || !text_) return;
  text_->set_color(button_->state() == Button::State::Hover ? lit : resting);
}

}  // namespace podium
