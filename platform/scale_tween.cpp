#include "platform/scale_tween.h"

#include <algorithm>

#include "platform/object.h"

namespace podium {

void ScaleTween::advance(float dt) {
  if (direction_ == 0) return;
  const float step = duration > 0 ? dt / duration : 1.0f;
  progress_ = std::clamp(progress_ + step * static_cast<float>(direction_), 0.0f, 1.0f);
  object().set_local_scale(from + (to - from) * progress_);
  if (progress_ == 0.0f || progress_ == 1.0f) direction_ = 0;
}

}  // namespace podium
