// The pause panel, the result panel and the two blur layers.
#include "menus/preferences_notice.h"
#include "menus/scene_names.h"
#include "menus/screen_parts.h"
#include "menus/screen_widgets.h"
#include "platform/alpha_animator.h"
#include "platform/animation.h"
#include "platform/audio_source.h"

namespace podium::screen {

void build_pause_panel(Runtime& runtime, ScreenParts& parts) {
  Scene& scene = runtime.scene();
  Object& panel = make_object(scene, *parts.canvas, "PauseGamePanel", {0, 0});
  panel.set_active(false);
  const int d = depth::kPausePanel;
  make_backdrop(scene, panel, "Backdrop", "panel", d);
  // Dims the whole screen, also where the panel's art leaves the edges clear.
  make_backdrop(scene, panel, "Dim", "", d - 1).set_color({0, 0, 0, 0.7f});
  make_label(scene, panel, "Heading", {0, 250}, "Paused", 52, d + 1).set_bold(true);
  const VolumeSliders volumes = make_volume_sliders(scene, panel, 150, d + 1);
  parts.pause_music = volumes.music;
  parts.pause_sound = volumes.sound;
  parts.resume_button = make_button(scene, panel, scene_names::kResumeButton, {-160, -190},
                                    {100, 100}, d + 1, "icon_resume", "", '\x1b');
  parts.pause_replay = make_button(scene, panel, scene_names::kPauseReplayButton, {0, -190},
                                   {100, 100}, d + 1, "icon_replay", "", 'r');
  parts.pause_stop = make_button(scene, panel, scene_names::kPauseStopButton, {160, -190},
                                 {100, 100}, d + 1, "icon_stop", "", 'q');
  parts.pause_panel = panel;
}

void build_result_panel(Runtime& runtime, ScreenParts& parts) {
  Scene& scene = runtime.scene();
  Object& panel = make_object(scene, *parts.canvas, "WinLosePanel", {0, 0});
  panel.set_active(false);
  panel.add_component<AudioSource>();  // the result voice
  const int d = depth::kResultPanel;
  // Child 0: backdrop, 1: frame, 2: replay, 3: stop, 4: verdict, 5: the animated stars.
  make_backdrop(scene, panel, "Backdrop", "", d).set_color({0, 0, 0, 0.5f});
  make_sprite(scene, panel, "Frame", {0, 0}, "panel", {720, 520}, d + 1);
  parts.result_replay = make_button(scene, panel, scene_names::kResultReplayButton, {-110, -170},
                                    {100, 100}, d + 2, "icon_replay", "", 'r');
  parts.result_stop = make_button(scene, panel, scene_names::kResultStopButton, {110, -170},
                                  {100, 100}, d + 2, "icon_stop", "", '\r');
  // Q stops as on the pause panel, and Escape goes back to the melody list.
  for (const char key : {'q', '\x1b'}) parts.result_stop->add_shortcut(key);
  make_label(scene, panel, "Verdict", {0, 150}, "", 64, d + 2, {600, 80}).set_bold(true);
  Object& stars =
      make_sprite(scene, panel, "Stars", {0, 15}, "result_star", {190, 190}, d + 2).object();
  ClipAnimation& bloom = stars.add_component<ClipAnimation>();
  bloom.add_clip("Bloom", 1.0f, false);
  bloom.set_default_clip("Bloom");
  parts.result_panel = panel;
}

void build_blur_layers(Runtime& runtime, ScreenParts& parts) {
  Scene& scene = runtime.scene();
  // Blur layers only soften what lies under them; the panels' backdrops block the pointer.
  Sprite& game = make_backdrop(scene, *parts.canvas, "BlurGameOnly", "", depth::kBlurGame);
  game.set_blur(true);
  game.set_raycast_target(false);
  game.object().set_active(false);
  parts.blur_game = game.object();
  // Over the melody list and under the instrument panel: on only while that panel is open.
  Sprite& instruments = make_backdrop(scene, *parts.melody_panel, "BlurChoseInstrumentsAndGame", "",
                                      depth::kBlurInstruments);
  instruments.set_blur(true);
  instruments.set_raycast_target(false);
  instruments.object().set_active(false);
  parts.blur_instruments = instruments.object();
}

void build_preferences_notice(Scene& scene, Object& canvas) {
  // Above every panel, along the top edge, never in the way of a press.
  Object& holder = make_object(scene, canvas, "PreferencesNotice", {0, 347});
  Object& notice = make_object(scene, holder, "Notice", {0, 0});
  notice.set_active(false);
  notice.add_component<AlphaAnimator>();
  Sprite& backdrop = make_sprite(scene, notice, "Backdrop", {0, 0}, "", {420, 26}, depth::kNotice);
  backdrop.set_color({0, 0, 0, 0.7f});
  Label& text = make_label(scene, notice, "Text", {0, 0}, PreferencesNotice::kText, 18,
                           depth::kNotice + 1, {400, 24});
  PreferencesNotice& shower = holder.add_component<PreferencesNotice>();
  shower.notice = notice;
  shower.backdrop = backdrop;
  shower.text = text;
}

}  // namespace podium::screen
