#pragma once

#include <string_view>

#include "platform/animation.h"
#include "platform/component.h"

namespace podium {

// On a note mark: how far the mark has come in its judging. The zones and the judging keep it,
// so that every mark counts once at the play line and every group is missed at most once.
class NoteMarkState : public Cloneable<NoteMarkState> {
 public:
  bool judged = false;   // its group was judged, by a hit or by a miss
  bool counted = false;  // the play line has counted it
  bool passed = false;   // it reached the dead line before its group was judged
  bool waiting = false;  // it has faded out and stays, unseen, until the play line counts it
};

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
