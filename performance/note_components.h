#pragma once

#include <string_view>

#include "platform/animation.h"
#include "platform/component.h"

namespace podium {

// On a note mark: removes the mark when its removal animation ends.
class NoteAnimationDelete : public Cloneable<NoteAnimationDelete>, public AnimationEventReceiver {
 public:
  void destr();
  void on_animation_event(std::string_view event) override;
};

// On a one-shot sound object: removes the object once its clip has played out.
class PlayAndDestroyNote : public Cloneable<PlayAndDestroyNote> {
 public:
  void on_frame() override;
};

}  // namespace podium
