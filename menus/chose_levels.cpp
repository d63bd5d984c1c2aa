#include "menus/chose_levels.h"

#include <stdexcept>

#include "platform/runtime.h"
#include "platform/scale_tween.h"

namespace podium {

namespace {

void play(const ObjectRef& picture, bool reverse) {
  ScaleTween& tween = picture->component<ScaleTween>();
  if (reverse) {
    tween.play_reverse();
  } else {
    tween.play_forward();
  }
}

}  // namespace

void ChoseLevels::on_start() {
  NameInstrument = "Piano";
  Object* piano = runtime().scene().find("Piano");
  if (!piano) throw std::logic_error("ChoseLevels: the scene has no object named \"Piano\"");
  mainprev = *piano;
  piano->component<ChoseLevels>().chose = true;
  previous = piano->child(0);
  play(pinst, true);
  play(hinst, false);
  play(oinst, false);
}

void ChoseLevels::on_pointer_click() {
  if (!chose) return;
  if (Object* highlight = previous.get()) highlight->set_active(false);
  if (Object* last = mainprev.get()) last->component<ChoseLevels>().chose = true;
  Object& self = object();
  self.child(0).set_active(true);
  NameInstrument = self.name();
  previous = self.child(0);
  mainprev = self;
  chose = false;
  PlayTweens();
}

void ChoseLevels::PlayTweens() {
  if (NameInstrument == "Piano") {
    play(pinst, true);
    play(hinst, false);
    play(oinst, false);
  } else if (NameInstrument == "Harpsichord") {
    play(pinst, false);
    play(hinst, true);
    play(oinst, false);
  } else if (NameInstrument == "Organ") {
    play(pinst, false);
    play(hinst, false);
    play(oinst, true);
  }
}

}  // namespace podium
