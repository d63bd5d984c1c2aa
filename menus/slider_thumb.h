#pragma once

#include "platform/component.h"

namespace podium {

// On a slider's thumb (a child of the slider's track): keeps the thumb over the slider's value
// along the track, every frame.
class SliderThumb : public Cloneable<SliderThumb> {
 public:
  void on_frame() override;
};

}  // namespace podium
