// Putting the next note mark on the strip, and lighting the key of a note.
#include <array>
#include <string>

#include "core/core_button.h"
#include "melody/exg.h"
#include "performance/main_script.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace podium {

namespace {

struct NoteRow {
  const char* label;
  bool sharp;
  float low_height;   // notes 0 to 59
  float high_height;  // notes 60 to 119
};

// By pitch class: the mark's letter, its sharp sign, and its height on the staff.
constexpr std::array<NoteRow, 12> kNoteRows{{
    {"C", false, 68, 68},
    {"C#", true, 68, 68},
    {"D", false, -80, 88},
    {"D#", true, -80, 88},
    {"E", false, -57, 116},
    {"F", false, -33, 142},
    {"F#", true, -33, 142},
    {"G", false, -5, 163},
    {"G#", true, -5, 163},
    {"A", false, 18, 18},
    {"A#", true, 18, 18},
    {"B", false, 43, 43},
}};

}  // namespace

void MainScript::CreateNotes() {
  if (!(lastUpdateTime > 0.001f)) return;
  const std::int32_t m = exg::midi_list.at(static_cast<std::size_t>(p)).noteforcteatenote();
  if (m < 0 || m > 119) return;
  const NoteRow& row = kNoteRows[static_cast<std::size_t>(m % 12)];
  lineup = m < 60 ? row.low_height : row.high_height;
  CreateNoteFunction();
  AddedNote->child(0).component<Label>().set_text(row.label);
  if (row.sharp) AddedNote->child(1).set_active(true);
}

void MainScript::CreateNoteFunction() {
  Object& mark = runtime().scene().instantiate(*NotePrefab, NoteListMove.get());
  AddedNote = mark;
  const staff& note = exg::midi_list.at(static_cast<std::size_t>(p));
  const Vec3 own = object().local_position();
  mark.set_local_position({note.start_time() * TEMPOxAxis, own.y + lineup, own.z});
  const float d = note.duration() * 100;
  const char* shape = "note_3";
  if (d > 15) {
    shape = "note_4";
  } else if (d > 10 && d < 15) {
    shape = "note_2";
  }
  mark.component<Sprite>().set_sprite_name(shape);
  AddNotesList.emplace_back(mark);
  lastUpdateTime = 0;
  p += 1;
}

void MainScript::SelectKey(std::int32_t NoteId, std::int32_t ThisOctaveNow,
                           std::int32_t ThisOctave) {
  numberoct = ThisOctave;
  const std::int32_t k = NoteId - ThisOctaveNow * static_cast<std::int32_t>(Keys.size()) - 12;
  Object& key = *Keys.at(static_cast<std::size_t>(k));
  const std::string sample = nameinsctrumentpreset + "/" + notes.at(static_cast<std::size_t>(k)) +
                             std::to_string(numberoct);
  key.component<AudioSource>().clip = runtime().resources().load_audio(sample);
  key.component<Button>().set_state(Button::State::Hover);
  key.component<Core_button>().isSelected = true;
}

}  // namespace podium
