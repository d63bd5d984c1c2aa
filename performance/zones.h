#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/physics.h"

namespace podium {

// On the play line zone: counts the note marks that enter it.
class CreateNoteAreaScript : public Cloneable<CreateNoteAreaScript>, public TriggerReceiver {
 public:
  // Note marks that have entered the play line zone; cleared only by the game's reset.
  static inline std::int32_t chet = 0;

  void on_trigger_enter(BoxCollider& other) override;
};

// On the dead line zone: flags a note mark that reached it, once per mark.
class DestroyNoteByColliderDeadLine : public Cloneable<DestroyNoteByColliderDeadLine>,
                                      public TriggerReceiver {
 public:
  // A mark has reached the dead line and its miss has not been handled yet.
  static inline bool isdestroy = false;

  void on_trigger_stay(BoxCollider& other) override;
};

}  // namespace podium
