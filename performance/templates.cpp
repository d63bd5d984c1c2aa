#include "performance/templates.h"

#include <memory>

#include "performance/note_components.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/label.h"
#include "platform/physics.h"
#include "platform/sprite.h"

namespace podium {

namespace {

// How long a judged mark takes to fade out before it leaves the strip.
constexpr float kMarkRemovalSeconds = 0.25f;

std::unique_ptr<Object> make_note_mark() {
  auto mark = std::make_unique<Object>("NoteMark");
  mark->set_tag("notka");
  mark->set_local_scale({1, 1 / kNoteStripUnitY, 1});
  Sprite& glyph = mark->add_component<Sprite>();
  glyph.set_sprite_name("note_3");
  glyph.set_size({60, 90});
  glyph.set_depth(4);
  BoxCollider& box = mark->add_component<BoxCollider>();
  box.size = {24, 40};
  mark->add_component<Animator>().add_bool_clip("keypress", "NoteRemove", kMarkRemovalSeconds,
                                                "destr");
  mark->add_component<NoteAnimationDelete>();
  mark->add_component<NoteMarkState>();

  auto letter = std::make_unique<Object>("Letter");
  letter->set_local_position({0, -58, 0});
  Label& label = letter->add_component<Label>();
  label.set_font_size(22);
  label.set_bold(true);
  label.set_depth(5);
  label.set_size({60, 26});
  mark->add_child(std::move(letter));

  auto sharp = std::make_unique<Object>("Sharp");
  sharp->set_local_position({-30, -10, 0});
  sharp->set_active(false);
  Sprite& sign = sharp->add_component<Sprite>();
  sign.set_sprite_name("sharp");
  sign.set_size({24, 40});
  sign.set_depth(5);
  mark->add_child(std::move(sharp));
  return mark;
}

std::unique_ptr<Object> make_note_sound() {
  auto sound = std::make_unique<Object>("NoteSound");
  sound->add_component<AudioSource>();
  sound->add_component<PlayAndDestroyNote>();
  return sound;
}

std::unique_ptr<Object> make_conductor(const char* name) {
  auto maestro = std::make_unique<Object>(name);
  maestro->set_local_position({0, 40, 0});
  maestro->set_local_scale({45, 45, 45});
  Sprite& figure = maestro->add_component<Sprite>();
  figure.set_sprite_name(name);
  figure.set_size({6, 6});
  figure.set_depth(2);
  ClipAnimation& clips = maestro->add_component<ClipAnimation>();
  clips.add_clip("MAnimStay", 2.4f, true);
  clips.add_clip("MAnimTact", 1.0f, true);
  clips.add_clip("MAnimAngry", 1.2f, false);
  clips.set_default_clip("MAnimStay");
  return maestro;
}

}  // namespace

void register_performance_templates(Resources& resources) {
  resources.register_template(kNoteMarkTemplate, make_note_mark());
  resources.register_template(kNoteSoundTemplate, make_note_sound());
  for (const char* name : {"Maestro1", "Maestro2", "Maestro3"})
    resources.register_template(name, make_conductor(name));
}

}  // namespace podium
