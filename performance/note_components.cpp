#include "performance/note_components.h"

#include "platform/audio_source.h"
#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace podium {

namespace {
void hide_mark(Object& mark) {
  if (auto* glyph = mark.get_component<Sprite>()) {
    Color clear = glyph->color();
    clear.a = 0;
    glyph->set_color(clear);
  }
  for (std::size_t k = 0; k < mark.child_count(); ++k) mark.child(k).set_active(false);
}
}  // namespace

void NoteAnimationDelete::destr() {
  // The mark leaves the strip, freeing room in the note window. A dead-line contact that has
  // not been judged yet stays pending: clearing it here would lose that miss.
  if (object().destroyed()) return;
  // A mark judged before it reached the play line must still be counted there, or every later
  // group would light late: it stays on the strip unseen, and the play line removes it.
  if (auto* state = object().get_component<NoteMarkState>(); state && !state->counted) {
    state->waiting = true;
    hide_mark(object());
    return;
  }
  runtime().scene().destroy(object());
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
