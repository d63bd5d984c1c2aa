#include "performance/zones.h"

#include "performance/note_components.h"
#include "platform/object.h"
#include "platform/runtime.h"

namespace podium {

namespace {
constexpr const char* kNoteMarkTag = "notka";
}

void CreateNoteAreaScript::on_trigger_enter(BoxCollider& other) {
  if (other.object().tag() != kNoteMarkTag) return;
  chet += 1;
  auto* state = other.object().get_component<NoteMarkState>();
  if (!state) return;
  state->counted = true;
  if (!state->judged) return;
  // A mark judged before it got here: counted now, it is seen by neither zone again.
  other.set_enabled(false);
  if (state->waiting) runtime().scene().destroy(other.object());
}

void DestroyNoteByColliderDeadLine::on_trigger_stay(BoxCollider& other) {
  if (other.object().tag() != kNoteMarkTag) return;
  // Disabling the collider reports each mark once; all marks of a chord set the one flag.
  other.set_enabled(false);
  auto* state = other.object().get_component<NoteMarkState>();
  if (state && state->judged) return;
  if (state) state->passed = true;
  isdestroy = true;
}

}  // namespace podium
