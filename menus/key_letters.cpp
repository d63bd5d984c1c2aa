#include "menus/key_letters.h"

#include "platform/object.h"

namespace podium {

void KeyLetters::add(Widget& text, const Widget& plate, const Button* ink_key) {
  letters_.push_back({Ref<Widget>(text), Ref<const Widget>(plate), Ref<const Button>(ink_key),
                      ink_key != nullptr});
}

void KeyLetters::on_frame() {
  for (const Letter& letter : letters_) {
    Widget* const text = letter.text.get();
    if (!text || !text->object().active_in_hierarchy()) continue;
    if (const Widget* plate = letter.plate.get()) text->set_depth(plate->depth() + 1);
    if (!letter.inked) continue;
    if (const Button* key = letter.ink_key.get())
      text->set_color(key->state() == Button::State::Hover ? lit_ink : resting_ink);
  }
}

}  // namespace podium
