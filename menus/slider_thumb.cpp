#include "menus/slider_thumb.h"

#include "platform/object.h"
#include "platform/slider.h"
#include "platform/widget.h"

namespace podium {

void SliderThumb::on_frame() {
  Object* track = object().parent();
  if (!track) return;
  const float width = track->component<Widget>().size().x;
  const float value = track->component<Slider>().value();
  Vec3 p = object().local_position();
  p.x = (value - 0.5f) * width;
  object().set_local_position(p);
}

}  // namespace podium
