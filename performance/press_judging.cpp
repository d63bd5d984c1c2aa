// Judging presses and misses: the click dispatch, hits, wrong presses, dead-line misses, and
// the first-play tutorial that a press closes.
#include <algorithm>

#include "core/core_button.h"
#include "core/preference_keys.h"
#include "melody/exg.h"
#include "performance/main_script.h"
#include "performance/note_components.h"
#include "performance/zones.h"
#include "platform/animation.h"
#include "platform/button.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "platform/sprite.h"
#include "platform/widget.h"

namespace podium {

namespace {
// Whether a mark of the current group has reached the dead line unjudged.
bool current_group_passed(const MainScript& game) {
  const MainScript::Group group = game.CurrentGroup();
  for (std::int32_t k = game.i; k < game.i + group.size; ++k) {
    if (k >= static_cast<std::int32_t>(game.AddNotesList.size())) break;
    const Object* mark = game.AddNotesList[static_cast<std::size_t>(k)].get();
    if (!mark) continue;
    if (const auto* state = mark->get_component<NoteMarkState>(); state && state->passed)
      return true;
  }
  return false;
}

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
  }
  // A key is judged as it goes down (`_OnPress`), not as it comes up.
}

void MainScript::_OnPress(Object& obj, bool ispressed) {
  // A key counts when it goes down, as a piano key sounds: how long it is held, and whether
  // the finger slides off before it lets go, decide nothing.
  if (ispressed && GetFunc(obj) == "PressGameKey") PressGameKey(obj);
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
  const bool tutorial_shown = CreateNoteAreaScript::chet >= i + 2 || Tutorial->active_self();
  if (store.get_int(prefs::kTutorial) == 0 && tutorial_shown && starttutor) {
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

  if (TakeChordFollower(key)) return;

  if (!key.component<Core_button>().isSelected) {
    // A wrong press angers the conductor unless the group lit last was a chord.
    if (lolo == 0) MaestroAngry();
    return;
  }

  progresscount += 1;
  GroupsHit += 1;
  const Group group = CurrentGroup();
  if (group.size == 1) {
    key.component<Core_button>().isSelected = false;
  } else {
    for (const ObjectRef& k : Keys) clear_key(*k);
  }
  RememberChordFollowers(key, group);
  DestroyNoteOnPressKey();
  chetchik += 1;
  if (chetchik >= 5) MaestroRad();
  CountOfSelected = 0;
  i += group.size;
  if (group.last) WinLoseOpenPanel();
}

void MainScript::RememberChordFollowers(const Object& pressed, const Group& group) {
  ChordFollowers.clear();
  ChordHitTime = runtime().clock().unscaled_time();
  for (std::int32_t k = i; k < i + group.size && group.size > 1; ++k) {
    const std::int32_t note = exg::midi_list.at(static_cast<std::size_t>(k)).note();
    if (note < 0) continue;
    const ObjectRef& key = Keys.at(static_cast<std::size_t>(note % 12));
    if (key.get() == &pressed ||
        std::find(ChordFollowers.begin(), ChordFollowers.end(), key) != ChordFollowers.end())
      continue;
    ChordFollowers.push_back(key);
  }
}

bool MainScript::TakeChordFollower(const Object& key) {
  if (runtime().clock().unscaled_time() - ChordHitTime > kChordSpreadSeconds) return false;
  const auto follower = std::find_if(ChordFollowers.begin(), ChordFollowers.end(),
                                     [&](const ObjectRef& k) { return k.get() == &key; });
  if (follower == ChordFollowers.end()) return false;
  ChordFollowers.erase(follower);
  return true;
}

void MainScript::DestroyNoteOnPressKey() {
  const Group group = CurrentGroup();
  for (std::int32_t k = i; k < i + group.size; ++k) {
    if (k >= static_cast<std::int32_t>(AddNotesList.size())) break;
    Object* mark = AddNotesList[static_cast<std::size_t>(k)].get();
    if (!mark) continue;
    mark->component<Animator>().set_bool("keypress", true);
    auto* state = mark->get_component<NoteMarkState>();
    if (state) state->judged = true;
    // A mark judged before it reached the play line keeps its collider until the play line
    // has counted it (the dead line ignores judged marks): the lighting of every later group
    // counts on it.
    if (!state || state->counted) mark->component<BoxCollider>().set_enabled(false);
  }
}

void MainScript::DestroyNotesByDeadLine() {
  // Each contact is judged as a miss of the group whose mark made it, once that group is the
  // current one. So every group is missed at most once and no contact is lost, also when marks
  // of several groups reach the line in one step (more than three notes on one start time,
  // groups a moment apart) or in another order than the notes' (start times going back).
  DestroyNoteByColliderDeadLine::isdestroy = false;
  const auto n = static_cast<std::int32_t>(exg::midi_list.size());
  // Where marks lie farther apart than the play line is from the dead line, the next mark never
  // comes in before the current one is missed, and a first player would lose life after life
  // untold. The tutorial then opens over the group at the dead line; the press that closes it
  // judges the group.
  if (starttutor && i < n && current_group_passed(*this)) {
    if (!Tutorial->active_self()) TutorialOpen();
    return;
  }
  while (isPlay && i < n && current_group_passed(*this)) MissCurrentGroup();
}

void MainScript::MissCurrentGroup() {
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
