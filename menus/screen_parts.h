#pragma once

// The pieces of the game screen, made by the panel builders and handed to the game controller.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/object.h"
#include "platform/ref.h"
#include "platform/runtime.h"
#include "platform/slider.h"
#include "platform/sprite.h"

namespace podium {
class TutorialPointer;
struct GameScreenOptions;
}  // namespace podium

namespace podium::screen {

struct ScreenParts {
  Object* canvas = nullptr;
  Sprite* background = nullptr;  // the full canvas: the anchor target of the lives frame

  // Main menu and settings.
  ObjectRef menu_panel, settings_panel;
  Ref<Button> menu_play, menu_settings, settings_close;
  Ref<Slider> settings_music, settings_sound;

  // Melody list and instrument panel.
  ObjectRef melody_panel, instrument_panel;
  std::vector<ObjectRef> entries;  // slot order
  Ref<Button> melody_back, instrument_close, play_button;
  std::array<Ref<Button>, 3> instrument_buttons;
  ObjectRef message_label;
  ObjectRef chosen_melody_label;
  // The "Your melodies" page, a layer of the melody list, and the button that opens it.
  ObjectRef player_page;
  Ref<Button> player_page_button;
  std::vector<Ref<Button>> player_page_buttons;  // every button of the page

  // The game panel.
  ObjectRef game_panel, note_strip, play_line, tutorial;
  std::array<ObjectRef, 12> keys;
  TutorialPointer* tutorial_pointer = nullptr;
  std::array<ObjectRef, 4> decor_notes;
  ObjectRef hearts, lives, heart, progress;
  Ref<Button> pause_button;

  // Pause and result panels, blur layers.
  ObjectRef pause_panel, result_panel, blur_game, blur_instruments;
  Ref<Slider> pause_music, pause_sound;
  Ref<Button> resume_button, pause_replay, pause_stop, result_replay, result_stop;

  ObjectRef camera;
};

void build_main_menu(Runtime& runtime, ScreenParts& parts);
void build_settings(Runtime& runtime, ScreenParts& parts);
void build_melody_list(Runtime& runtime, ScreenParts& parts);
void build_instrument_panel(Runtime& runtime, ScreenParts& parts);
// After build_melody_list: the page of the player's melodies read from the options' folder.
void build_player_melody_page(Runtime& runtime, ScreenParts& parts,
                              const GameScreenOptions& options);
void build_game_panel(Runtime& runtime, ScreenParts& parts);
void build_keyboard(Runtime& runtime, ScreenParts& parts);
void build_pause_panel(Runtime& runtime, ScreenParts& parts);
void build_result_panel(Runtime& runtime, ScreenParts& parts);
// The notice shown while the player's progress cannot be saved.
void build_preferences_notice(Scene& scene, Object& canvas);
void build_blur_layers(Runtime& runtime, ScreenParts& parts);

}  // namespace podium::screen
