#include "performance/zones.h"

#include "platform/object.h"

namespace podium {

namespace {
constexpr const char* kNoteMarkTag = "notka";
}

void CreateNoteAreaScript::on_trigger_enter(BoxCollider& other) {
  if (other.object().tag() == kNoteMarkTag) chet += 1;
}

void DestroyNoteByColliderDeadLine::on_trigger_stay(BoxCollider& other) {
  if (other.object().tag() != kNoteMarkTag) return;
  // Disabling the collider reports each mark once; all marks of a chord set the one flag.
  other.set_enabled(false);
  isdestroy = true;
}

}  // namespace podium
