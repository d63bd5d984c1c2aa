#include "performance/note_components.h"

#include "platform/audio_source.h"
#include "platform/object.h"
#include "platform/runtime.h"

namespace podium {

void NoteAnimationDelete::destr() {
  // The mark leaves the strip, freeing room in the note window. A dead-line contact that has
  // not been judged yet stays pending: clearing it here would lose that miss.
  if (!object().destroyed()) runtime().scene().destroy(object());
}

void NoteAnimationDelete::on_animation_event(std::string_view event) {
  if (event == "destr") destr();
}

void PlayAndDestroyNote::on_frame() {
  const auto* source = object().get_component<AudioSource>();
  const float length = source && source->clip ? source->clip->length() : 0.0f;
  // Requested every frame; the earliest request wins, one clip length after the first frame.
  runtime().scene().destroy(object(), length);
}

}  // namespace podium
