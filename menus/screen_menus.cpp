// The main menu and the settings panel.
#include "menus/scene_names.h"
#include "menus/screen_parts.h"
#include "menus/screen_widgets.h"

namespace podium::screen {

void build_main_menu(Runtime& runtime, ScreenParts& parts) {
  Scene& scene = runtime.scene();
  Object& panel = make_object(scene, *parts.canvas, "MenuPanel", {0, 0});
  make_backdrop(scene, panel, "Backdrop", "panel", depth::kMainMenu);
  // The title art carries the game's name.
  make_sprite(scene, panel, "Title", {0, 170}, "title", {640, 200}, depth::kMainMenu + 1);
  parts.menu_play = make_button(scene, panel, scene_names::kMenuPlayButton, {0, -20}, {320, 90},
                                depth::kMainMenu + 1, "button", "Play", '\r');
  parts.menu_settings = make_button(scene, panel, scene_names::kSettingsButton, {0, -140},
                                    {320, 90}, depth::kMainMenu + 1, "button", "Settings", 's');
  make_sprite(scene, parts.menu_settings->object(), "Icon", {-120, 0}, "icon_settings", {56, 56},
              depth::kMainMenu + 2);
  parts.menu_panel = panel;
}

void build_settings(Runtime& runtime, ScreenParts& parts) {
  Scene& scene = runtime.scene();
  Object& panel = make_object(scene, *parts.canvas, "SettingsMenuPanel", {0, 0});
  panel.set_active(false);
  const int d = depth::kSettings;
  make_backdrop(scene, panel, "Backdrop", "panel", d);
  make_label(scene, panel, "Heading", {0, 240}, "Settings", 52, d + 1).set_bold(true);
  const VolumeSliders volumes = make_volume_sliders(scene, panel, 110, d + 1);
  parts.settings_music = volumes.music;
  parts.settings_sound = volumes.sound;
  parts.settings_close = make_button(scene, panel, scene_names::kSettingsCloseButton, {0, -220},
                                     {90, 90}, d + 1, "icon_close", "", '\x1b');
  parts.settings_panel = panel;
}

}  // namespace podium::screen
