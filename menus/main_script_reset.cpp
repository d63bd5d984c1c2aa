// Replay and stop: the shared reset that clears a performance, and what each adds to it.
#include "core/core_button.h"
#include "core/preference_keys.h"
#include "melody/core_midi.h"
#include "melody/exg.h"
#include "melody/melody_range.h"
#include "performance/main_script.h"
#include "performance/zones.h"
#include "platform/animation.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace podium {

namespace {
constexpr float kConductorScale = 45;
}  // namespace

void MainScript::ResetFunction() {
  Runtime& rt = runtime();
  Preferences& store = rt.preferences();
  rt.resources().release_unused();
  isPlay = false;
  CreateNoteAreaScript::chet = 0;

  // The decorative notes go back to their places, unturned.
  const float z = object().local_position().z;
  const std::array<std::pair<ObjectRef*, Vec3>, 4> places{{
      {&note1, {-285, 17, z}},
      {&note2, {-170, -29, z}},
      {&note3, {217, 52, z}},
      {&note4, {361, -33, z}},
  }};
  for (const auto& [note, place] : places) {
    (*note)->set_local_position(place);
    (*note)->set_local_rotation({0, 0, 0});
  }

  ProgressGameBar->component<Slider>().set_value(0);
  rt.clock().set_time_scale(0);
  // The pause panel's sliders are the player's only from the pause panel; a replay or stop
  // from the result panel keeps the stored volumes.
  if (PauseGamePanel->active_self()) {
    store.set_float(prefs::kMusicVolume, MusicPianoSlider.at(1)->value());
    store.set_float(prefs::kSoundVolume, SoundsSlider.at(1)->value());
  }
  ShowStoredVolumes();
  SetVolumeToObjects();

  ClearPerformanceState();
  progresscount = 0;
  allprogresscount = 0;

  CountLifeObject->component<Sprite>().set_fill_amount(1);
  ClearLitKeys();
  for (const ObjectRef& key : Keys) key->component<Button>().set_state(Button::State::Normal);
  ClearNoteStrip();

  PauseGamePanel->set_active(false);
  ProgressGameBar->component<Sprite>().set_fill_amount(0);
  WinLosePanel->set_active(false);
  rt.clock().set_time_scale(1);
  DestroyNoteByColliderDeadLine::isdestroy = false;
  i = 0;
}

void MainScript::ResetGame() {
  ResetFunction();
  Maestro->set_local_scale({kConductorScale, kConductorScale, kConductorScale});
  if (const PlayerMelody* own = ChosenPlayerMelody.get())
    exg::midi_list.assign(own->notes.begin(), own->notes.end());
  else
    object().component<Core_midi>().parse_midi(NameMelody);
  fold_notes_into_playable_range(exg::midi_list);
  SetFuncToAllKeys("PressGameKey");
  i = 0;
  isPlay = true;
  allprogresscount = static_cast<float>(exg::midi_list.size());
  Maestro->component<ClipAnimation>().play("MAnimStay");
}

void MainScript::StopGameAndGoToMenu() {
  ResetFunction();
  if (Object* conductor = Maestro.get()) runtime().scene().destroy(*conductor);
  Maestro = nullptr;
  BlurGameOnly->set_active(true);
  BlurChoseInstrumentsAndGame->set_active(false);  // no instrument panel stands over the list
  ChoseMelodyPanel->set_active(true);
}

}  // namespace podium
