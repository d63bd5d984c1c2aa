// Choosing a melody and an instrument, and starting the performance with the play button.
#include <array>
#include <string>

#include "core/preference_keys.h"
#include "melody/core_midi.h"
#include "melody/exg.h"
#include "melody/melody_catalogue.h"
#include "melody/melody_error.h"
#include "melody/melody_range.h"
#include "menus/chose_levels.h"
#include "menus/instrument_tables.h"
#include "performance/main_script.h"
#include "platform/animation.h"
#include "platform/label.h"
#include "platform/runtime.h"

namespace podium {

namespace {

// The loaded melody as it stood before a load, to be put back when the load fails.
struct MelodyState {
  std::int32_t cif = exg::cif;
  std::int32_t delta = exg::delta;
  std::int32_t bpm = exg::bpm;
  std::int32_t acc = exg::acc;
  std::vector<staff> notes = exg::midi_list;

  void restore() const {
    exg::cif = cif;
    exg::delta = delta;
    exg::bpm = bpm;
    exg::acc = acc;
    exg::midi_list.assign(notes.begin(), notes.end());
  }
};

}  // namespace

void MainScript::SelectMelody() {
  for (i = 0; i < static_cast<std::int32_t>(SelectedMelodies.size()); ++i) {
    Object& highlight = SelectedMelodies[static_cast<std::size_t>(i)]->child(0);
    if (highlight.active_self()) highlight.set_active(false);
  }
}

std::string MainScript::EntryMelodyName(const Object& entry) {
  return entry.child(1).component<Label>().text().substr(3);
}

void MainScript::ChoseMelody(Object& entry) {
  SelectMelody();
  entry.child(0).set_active(true);
  BlurGameOnly->set_active(false);
  BlurChoseInstrumentsAndGame->set_active(true);
  ChoseInstrumentPanel->set_active(true);
  NameMelody = EntryMelodyName(entry);
  ChosenPlayerMelody = nullptr;
  i = 0;
  if (Object* message = MelodyMessageLabel.get()) message->component<Label>().set_text("");
  if (Object* chosen = ChosenMelodyLabel.get()) chosen->component<Label>().set_text(NameMelody);
}

void MainScript::ChosePlayerMelody(Object& entry, std::shared_ptr<const PlayerMelody> melody) {
  ChoseMelody(entry);
  NameMelody = melody->title;
  ChosenPlayerMelody = std::move(melody);
}

void MainScript::CloseInstrumentPanel() {
  BlurGameOnly->set_active(true);
  BlurChoseInstrumentsAndGame->set_active(false);
  ChoseInstrumentPanel->set_active(false);
}

void MainScript::PlayNoteMaestroStart() {
  const bool was_playing = isPlay;
  isPlay = !isPlay;
  if (was_playing) return;

  // A melody that cannot be read, or holds no note, starts nothing: the instrument panel
  // stays and says why.
  const MelodyState before;
  Core_midi& midi = object().component<Core_midi>();
  const float ratio_before = midi.ratio;
  std::string problem;
  if (const PlayerMelody* own = ChosenPlayerMelody.get()) {
    if (!own->playable())
      problem = own->problem;
    else
      exg::midi_list.assign(own->notes.begin(), own->notes.end());
  } else if (!find_melody_by_title(NameMelody))
    problem = "it is not one of the game's melodies";
  else
    try {
      midi.parse_midi(NameMelody);
      if (exg::midi_list.empty()) problem = "it holds no notes";
    } catch (const MelodyError& error) {
      problem = error.line() > 0 ? "line " + std::to_string(error.line()) + ": " + error.problem()
                                 : error.problem();
    }
  if (!problem.empty()) {
    before.restore();
    midi.ratio = ratio_before;
    isPlay = false;
    if (Object* message = MelodyMessageLabel.get())
      message->component<Label>().set_text("\"" + NameMelody + "\" cannot be played: " + problem);
    return;
  }
  fold_notes_into_playable_range(exg::midi_list);

  ChoseInstrumentPanel->set_active(false);
  BlurChoseInstrumentsAndGame->set_active(false);
  ChoseMelodyPanel->set_active(false);
  allprogresscount = static_cast<float>(exg::midi_list.size());
  SetParametrsandPrefabMaestro();
  Maestro->component<ClipAnimation>().play("MAnimStay");
  starttutor = runtime().preferences().get_int(prefs::kTutorial) == 0;

  if (ChoseLevels::NameInstrument == "Piano") CurrentPreset = 1;
  if (ChoseLevels::NameInstrument == "Harpsichord") CurrentPreset = 2;
  if (ChoseLevels::NameInstrument == "Organ") CurrentPreset = 3;

  const OctaveRange range = octave_range(CurrentOctave);
  SetClipToAllKey(Keys, range.first, range.last, CurrentPreset);
  SetFuncToAllKeys("PressGameKey");
}

void MainScript::LoadPreset(std::int32_t preset, std::int32_t /*StartOctave*/) {
  const OctaveRange range = octave_range(CurrentOctave);
  SetClipToAllKey(Keys, range.first, range.last, preset);
}

void MainScript::SetClipToAllKey(const std::array<ObjectRef, 12>& keys, std::int32_t first,
                                 std::int32_t last, std::int32_t preset) {
  const auto instrument = instrument_by_preset(preset);
  if (!instrument) return;
  nameinsctrumentpreset = std::string(instrument->folder);
  Resources& resources = runtime().resources();

  // The samples the melody's notes light are held for the whole performance, so lighting a
  // key later finds its sample in the loader's cache instead of reading a file.
  HeldSamples.clear();
  std::array<std::array<bool, kHighestSampleOctave + 1>, 12> used{};
  for (const staff& note : exg::midi_list) {
    const std::int32_t octave = note.octaveid2();
    if (note.note() < 12 || note.note() > 119 || octave < 0 || octave > kHighestSampleOctave)
      continue;
    used[static_cast<std::size_t>(note.note() % 12)][static_cast<std::size_t>(octave)] = true;
  }
  for (std::size_t k = 0; k < notes.size() && k < used.size(); ++k)
    for (std::int32_t octave = 0; octave <= kHighestSampleOctave; ++octave)
      if (used[k][static_cast<std::size_t>(octave)])
        HeldSamples.push_back(
            resources.load_audio(nameinsctrumentpreset + "/" + notes[k] + std::to_string(octave)));

  for (std::int32_t octave = first; octave <= last; ++octave) {
    for (std::size_t k = 0; k < notes.size(); ++k) {
      keys.at(k)->component<AudioSource>().clip =
          resources.load_audio(nameinsctrumentpreset + "/" + notes[k] + std::to_string(octave));
    }
  }
}

void MainScript::SetFuncToAllKeys(const std::string& func) {
  for (const ObjectRef& key : Keys) Associate(*key, func);
}

}  // namespace podium
