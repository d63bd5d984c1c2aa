// Judging presses and misses: the click dispatch, hits, wrong presses, dead-line misses, and
// the first-play tutorial that a press closes.
#include "core/core_button.h"
#include "core/preference_keys.h"
#include "performance/main_script.h"
#include "performance/zones.h"
#include "platform/animation.h"
#include "platform/button.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "platform/sprite.h"
#include "platform/widget.h"

namespace podium {

namespace {
bool is_lit(const ObjectRef& key) {
  return key->component<Core_button>().isSelected;
}
void clear_key(Object& key) {
  key.component<Core_button>().isSelected = false;
  key.component<Button>().set_state(Button::State::Normal);
}
}  // namespace

void MainScript::_OnClick(Object& obj) {
  const std::string f = GetFunc(obj);
  if (f == "ChoseMelody") {
    ChoseMelody(obj);
  } else if (f == "PlayNoteMaestroStart") {
    PlayNoteMaestroStart();
  } else if (f == "PressGameKey") {
    PressGameKey(obj);
  }
}

void MainScript::TutorialOpen() {
  runtime().clock().set_time_scale(0);
  Tutorial->set_active(true);
  for (const ObjectRef& key : Keys) {
    if (!is_lit(key)) continue;
    Sprite& face = key->child(0).component<Sprite>();
    depthkeyint = face.depth();
    face.set_depth(15);
    key->component<Widget>().set_depth(15);
    AddNotesList.at(static_cast<std::size_t>(i))->component<Sprite>().set_depth(15);
  }
}

void MainScript::PressGameKey(Object& key) {
  Preferences& store = runtime().preferences();
  if (store.get_int(prefs::kTutorial) == 0 && CreateNoteAreaScript::chet >= i + 2 && starttutor) {
    runtime().clock().set_time_scale(1);
    Tutorial->set_active(false);
    for (const ObjectRef& k : Keys) {
      if (is_lit(k)) k->child(0).component<Sprite>().set_depth(depthkeyint);
      k->component<Widget>().set_depth(0);
    }
    AddNotesList.at(static_cast<std::size_t>(i))->component<Sprite>().set_depth(4);
    starttutor = false;
    store.set_int(prefs::kTutorial, 1);
  }

  if (!key.component<Core_button>().isSelected) {
    // A wrong press angers the conductor unless the group lit last was a chord.
    if (lolo == 0) MaestroAngry();
    return;
  }

  progresscount += 1;
  const Group group = CurrentGroup();
  if (group.size == 1) {
    key.component<Core_button>().isSelected = false;
  } else {
    for (const ObjectRef& k : Keys) clear_key(*k);
  }
  DestroyNoteOnPressKey();
  chetchik += 1;
  if (chetchik >= 5) MaestroRad();
  CountOfSelected = 0;
  i += group.size;
  if (group.last) WinLoseOpenPanel();
}

void MainScript::DestroyNoteOnPressKey() {
  const Group group = CurrentGroup();
  for (std::int32_t k = i; k < i + group.size; ++k) {
    if (k >= static_cast<std::int32_t>(AddNotesList.size())) break;
    Object* mark = AddNotesList[static_cast<std::size_t>(k)].get();
    if (!mark) continue;
    mark->component<Animator>().set_bool("keypress", true);
    mark->component<BoxCollider>().set_enabled(false);
  }
}

void MainScript::DestroyNotesByDeadLine() {
  if (!DestroyNoteByColliderDeadLine::isdestroy) return;
  DestroyNoteByColliderDeadLine::isdestroy = false;
  for (const ObjectRef& key : Keys) {
    if (!is_lit(key)) continue;
    // The missed note still sounds, so the melody goes on.
    key->component<Core_button>().PlayNote(key->component<AudioSource>().clip);
    clear_key(*key);
  }
  const Group group = CurrentGroup();
  DestroyNoteOnPressKey();
  CountOfSelected = 0;
  i += group.size;
  MaestroAngry();
  chetchik = 0;
  progresscount += 1;
  if (group.last && isPlay) WinLoseOpenPanel();
}

}  // namespace podium
