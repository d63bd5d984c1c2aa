// The performance's fixed-step routine, the strip movement and the progress shown each frame.
#include "melody/exg.h"
#include "performance/main_script.h"
#include "performance/zones.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/slider.h"
#include "platform/sprite.h"

namespace podium {

void MainScript::on_fixed_step() {
  Core::on_fixed_step();
  if (!isPlay) return;

  if (starttutor && (CreateNoteAreaScript::chet >= i + 2 ||
                     (CreateNoteAreaScript::chet >= i + 1 && NextMarkComesAfterTheDeadLine())))
    TutorialOpen();

  DestroyNotesByDeadLine();
  if (!isPlay) return;  // the miss ended the performance

  const std::size_t children = NoteListMove->child_count();
  if (children >= 10) limitnotesbool = true;
  if (children <= 10) limitnotesbool = false;

  const auto n = static_cast<std::int32_t>(exg::midi_list.size());
  if (static_cast<std::int32_t>(AddNotesList.size()) != n && !limitnotesbool) CreateNotes();

  MoveNoteListFunction();
  lastUpdateTime += runtime().clock().delta_time();

  // Lighting: the current group waits until `i` marks have entered the play line zone.
  if (CreateNoteAreaScript::chet < i || i >= n) return;
  auto light = [&](std::int32_t k) {
    const staff& note = exg::midi_list.at(static_cast<std::size_t>(k));
    SelectKey(note.note(), note.octaveid(), note.octaveid2());
  };
  if (i == n - 1) {
    // The melody's last note is lit again on every step until it is judged.
    if (CountOfSelected == 0) light(i);
    return;
  }
  if (CountOfSelected != 0) return;
  const Group group = CurrentGroup();
  for (std::int32_t k = 0; k < group.size; ++k) light(i + k);
  lolo = group.size == 1 ? 0 : 23;
  CountOfSelected = 1;
}

void MainScript::MoveNoteListFunction() {
  const float dt = runtime().clock().delta_time();
  const Vec3 left{-1, 0, 0};
  NoteListMove->set_local_position(NoteListMove->local_position() + (left * dt) * TEMPO);
}

void MainScript::on_frame() {
  Core::on_frame();
  if (!isPlay) return;
  // Judged groups over notes: the slider holds the value, the bar's sprite shows it.
  const float progress = progresscount / allprogresscount;
  ProgressGameBar->component<Slider>().set_value(progress);
  ProgressGameBar->component<Sprite>().set_fill_amount(progress);
}

bool MainScript::NextMarkComesAfterTheDeadLine() const {
  const Object* play_line = runtime().scene().find("PlayLine");
  const Object* dead_line = runtime().scene().find("DeadLine");
  const auto k = static_cast<std::size_t>(i);
  if (!play_line || !dead_line || k >= AddNotesList.size() || !AddNotesList[k]) return false;
  // The marks move together, so the distances left to go tell which line is reached first.
  const float to_dead_line = AddNotesList[k]->world_position().x - dead_line->world_position().x;
  if (k + 1 >= AddNotesList.size() || !AddNotesList[k + 1]) return true;  // not even spawned
  const float next_to_play_line =
      AddNotesList[k + 1]->world_position().x - play_line->world_position().x;
  return next_to_play_line > to_dead_line;
}

}  // namespace podium
