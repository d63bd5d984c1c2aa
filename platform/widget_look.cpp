#include "platform/widget_look.h"

#include "platform/alpha_animator.h"
#include "platform/animation.h"
#include "platform/button.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace podium {

namespace {
Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

WidgetLook look_of(const Widget& widget) {
  WidgetLook look;
  look.color = widget.color();
  if (const auto* sprite = dynamic_cast<const Sprite*>(&widget))
    look.sprite = sprite->sprite_name();
  const Object& object = widget.object();
  if (const auto* button = object.get_component<Button>()) {
    look.color = multiply(look.color, button->tint(button->state()));
    if (const std::string& name = button->sprite_for(button->state()); !name.empty())
      look.sprite = name;
  }
  for (const Object* o = &object; o; o = o->parent()) {
    look.angle += o->local_rotation().z;
    if (const auto* fader = o->get_component<AlphaAnimator>()) look.alpha *= fader->alpha;
    if (const auto* animator = o->get_component<Animator>();
        animator && !animator->playing_clip().empty()) {
      const float progress = animator->clip_progress();
      look.alpha *= 1 - progress;
      look.rise += WidgetLook::kRemovalRise * progress;
    }
  }
  look.alpha *= look.color.a;
  return look;
}

}  // namespace podium
