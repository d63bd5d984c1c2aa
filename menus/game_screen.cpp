#include "menus/game_screen.h"
#include "menus/tutorial_pointer.h"

#include <string>

#include "melody/core_midi.h"
#include "menus/chose_levels.h"
#include "menus/dont_go_to_sleep.h"
#include "menus/missing_samples_notice.h"
#include "menus/player_melody_page.h"
#include "menus/scene_names.h"
#include "menus/screen_parts.h"
#include "menus/screen_widgets.h"
#include "performance/templates.h"
#include "performance/zones.h"

namespace podium {

namespace {

using screen::ScreenParts;

constexpr std::int32_t kGameControllerNumber = 1;

std::vector<std::shared_ptr<const AudioClip>> load_voices(Resources& resources, const char* mood) {
  std::vector<std::shared_ptr<const AudioClip>> voices;
  for (int k = 1; k <= 3; ++k)
    voices.push_back(
        resources.load_audio(std::string("MaestroSounds/") + mood + std::to_string(k)));
  return voices;
}

void fill_controller(MainScript& game, const ScreenParts& parts, Runtime& runtime) {
  Resources& resources = runtime.resources();
  game.number = kGameControllerNumber;
  game.SelectedMelodies = parts.entries;
  game.NoteMusicPrefab = resources.load_template(kNoteSoundTemplate);
  game.NotePrefab = resources.load_template(kNoteMarkTemplate);
  game.ChoseMelodyPanel = parts.melody_panel;
  game.ChoseInstrumentPanel = parts.instrument_panel;
  game.BlurGameOnly = parts.blur_game;
  game.BlurChoseInstrumentsAndGame = parts.blur_instruments;
  game.ProgressGameBar = parts.progress;
  game.CountLifeObject = parts.lives;
  game.MenuPanel = parts.menu_panel;
  game.SettingsMenuPanel = parts.settings_panel;
  game.MusicPianoSlider = {parts.settings_music, parts.pause_music};
  game.SoundsSlider = {parts.settings_sound, parts.pause_sound};
  for (const ObjectRef& key : parts.keys)
    game.musicobjects.emplace_back(key->component<AudioSource>());
  game.soundobjects = {parts.camera->component<AudioSource>(),
                       parts.game_panel->component<AudioSource>(),
                       parts.result_panel->component<AudioSource>()};
  game.GamePanel = parts.game_panel;
  game.PauseGamePanel = parts.pause_panel;
  game.WinLosePanel = parts.result_panel;
  game.PlayButtonGoGame = parts.play_button->object();
  game.creatnoteareascrobj = parts.play_line;
  game.note1 = parts.decor_notes[0];
  game.note2 = parts.decor_notes[1];
  game.note3 = parts.decor_notes[2];
  game.note4 = parts.decor_notes[3];
  game.HeartsObject = parts.hearts;
  game.HeartBeat = parts.heart;
  game.Tutorial = parts.tutorial;
  game.MaestroSatisfiedSounds = load_voices(resources, "satisfied");
  game.MaestroDissatisfiedSounds = load_voices(resources, "angry");
  game.Keys = parts.keys;
  parts.tutorial_pointer->keys = parts.keys;
  game.NoteListMove = parts.note_strip;
  game.MelodyMessageLabel = parts.message_label;
  game.ChosenMelodyLabel = parts.chosen_melody_label;
  parts.instrument_panel->component<MissingSamplesNotice>().game = game;
  for (const Ref<Button>& b :
       {parts.menu_play, parts.menu_settings, parts.settings_close, parts.melody_back,
        parts.instrument_close, parts.play_button, parts.instrument_buttons[0],
        parts.instrument_buttons[1], parts.instrument_buttons[2], parts.pause_button,
        parts.resume_button, parts.pause_replay, parts.pause_stop, parts.result_replay,
        parts.result_stop})
    game.ButtonsTapSound.push_back(b);
  for (const ObjectRef& entry : parts.entries)
    game.ButtonsTapSound.emplace_back(entry->component<Button>());
  game.ButtonsTapSound.push_back(parts.player_page_button);
  for (const Ref<Button>& b : parts.player_page_buttons) game.ButtonsTapSound.push_back(b);
}

// The panels' buttons. Pausing, resuming, replaying and stopping act on the conductor, so
// their buttons do nothing while there is none; pausing also waits for the tutorial to close.
void bind_buttons(MainScript& game, const ScreenParts& parts) {
  MainScript* g = &game;
  auto bind = [](const Ref<Button>& button, std::function<void()> call) {
    button->click_calls.push_back(std::move(call));
  };
  bind(parts.menu_play, [g] { g->MenuOpenClose(); });
  bind(parts.melody_back, [g] { g->MenuOpenClose(); });
  bind(parts.menu_settings, [g] { g->SettingsPanelOpenClose(); });
  bind(parts.settings_close, [g] { g->SettingsPanelOpenClose(); });
  bind(parts.instrument_close, [g] { g->CloseInstrumentPanel(); });
  bind(parts.pause_button, [g] {
    if (g->Maestro && g->isPlay && !g->pausegamebool && !g->Tutorial->active_self()) g->PauseGame();
  });
  bind(parts.resume_button, [g] {
    if (g->Maestro && g->pausegamebool) g->PauseGame();
  });
  for (const Ref<Button>& replay : {parts.pause_replay, parts.result_replay})
    bind(replay, [g] {
      if (g->Maestro) g->ResetGame();
    });
  for (const Ref<Button>& stop : {parts.pause_stop, parts.result_stop})
    bind(stop, [g] {
      if (g->Maestro) g->StopGameAndGoToMenu();
    });
}

}  // namespace

namespace {
constexpr float kMarkRowsRise = 56;
}  // namespace

MainScript& build_game_screen(Runtime& runtime, const GameScreenOptions& options) {
  Resources& resources = runtime.resources();
  register_performance_templates(resources);
  // Class-wide state belongs to the screen that is loaded now.
  CreateNoteAreaScript::chet = 0;
  DestroyNoteByColliderDeadLine::isdestroy = false;
  ChoseLevels::mainprev = nullptr;
  ChoseLevels::previous = nullptr;

  Scene& scene = runtime.scene();
  ScreenParts parts;
  Object& canvas = scene.create("Canvas");
  parts.canvas = &canvas;
  Object& camera = scene.create(scene_names::kMainCamera, &canvas);
  camera.add_component<AudioSource>().clip = resources.load_audio("ui/tap");
  camera.add_component<DontGoToSleep>();
  parts.camera = camera;
  parts.background = &screen::make_backdrop(scene, canvas, "Background", "background", 0);
  parts.background->set_raycast_target(false);

  screen::build_game_panel(runtime, parts);
  screen::build_melody_list(runtime, parts);
  screen::build_player_melody_page(runtime, parts, options);
  screen::build_blur_layers(runtime, parts);
  screen::build_instrument_panel(runtime, parts);
  screen::build_pause_panel(runtime, parts);
  screen::build_result_panel(runtime, parts);
  screen::build_main_menu(runtime, parts);
  screen::build_settings(runtime, parts);
  screen::build_preferences_notice(scene, canvas);

  // The controller comes last, so that its start-up follows every key's start.
  Object& controller = scene.create("GameController", &canvas);
  // The marks stand at the controller's height plus their row's: this puts the rows on the
  // staff.
  controller.set_local_position({0, kMarkRowsRise, 0});
  controller.add_component<Core_midi>();
  MainScript& game = controller.add_component<MainScript>();
  game.ClearPrefs = options.ClearPrefs;
  fill_controller(game, parts, runtime);
  parts.player_page->component<PlayerMelodyPage>().game = &game;
  bind_buttons(game, parts);
  return game;
}

}  // namespace podium
