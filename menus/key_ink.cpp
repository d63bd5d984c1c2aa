#include "menus/key_ink.h"

#include "platform/button.h"
#include "platform/object.h"
#include "platform/widget.h"

namespace podium {

void KeyInk::on_frame() {
  const Object* key = object().parent();
  const Button* button = key ? key->get_component<Button>() : nullptr;
  auto* text = object().get_component<Widget>();
  if (!button || !text) return;
  text->set_color(button->state() == Button::State::Hover ? lit : resting);
}

}  // namespace podium
