// The game panel: staff, note strip, play and dead lines, decorative notes, lives, progress,
// the pause button and the first-play tutorial.
#include "menus/maestro_volume_sound.h"
#include "menus/scene_names.h"
#include "menus/screen_parts.h"
#include "menus/screen_widgets.h"
#include "menus/tutorial_pointer.h"
#include "performance/key_press_feedback.h"
#include "performance/templates.h"
#include "performance/zones.h"
#include "platform/alpha_animator.h"
#include "platform/audio_source.h"
#include "platform/physics.h"

namespace podium::screen {

namespace {

constexpr float kStaffY = 190;
constexpr float kPlayLineX = -260;
constexpr float kDeadLineX = -420;
// Each zone reaches from its line far to the left: a mark counts as having reached the line
// from the moment its box touches the line, also when it was put on the strip beyond the line
// (a note that waited for room in the note window).
constexpr Vec2 kZoneSize{100000, 420};
constexpr Vec2 kZoneOffset{4 - kZoneSize.x / 2, 0};
constexpr float kHudY = 330;

template <class Script>
ObjectRef make_zone(Scene& scene, Object& panel, const char* name, float x, const char* sprite) {
  Object& zone = make_object(scene, panel, name, {x, kStaffY});
  add_sprite(zone, sprite, {6, 300}, depth::kLines);
  TriggerZone& area = zone.add_component<TriggerZone>();
  area.size = kZoneSize;
  area.offset = kZoneOffset;
  zone.add_component<Script>();
  return zone;
}

void build_hud(Scene& scene, Object& panel, ScreenParts& parts) {
  const int d = depth::kHud;
  // The lives frame is anchored to the canvas; a tablet moves it through its anchors.
  Sprite& hearts =
      make_sprite(scene, panel, "HeartsObject", {-460, kHudY}, "lives_frame", {310, 34}, d);
  hearts.set_anchor_target(parts.background);
  hearts.left_anchor.relative = 0.0195f;
  hearts.right_anchor.relative = 0.2617f;
  hearts.bottom_anchor.relative = 0.9347f;
  hearts.top_anchor.relative = 0.9819f;
  parts.hearts = hearts.object();
  parts.lives =
      make_sprite(scene, panel, "CountLifeObject", {-460, kHudY}, "lives_fill", {300, 24}, d + 1)
          .object();
  Object& heart =
      make_sprite(scene, panel, "HeartBeat", {-640 + 40, kHudY}, "heart", {44, 44}, d + 2).object();
  heart.add_component<AlphaAnimator>();
  parts.heart = heart;

  make_sprite(scene, panel, "ProgressFrame", {0, kHudY}, "progress_frame", {420, 28}, d);
  Object& progress =
      make_sprite(scene, panel, "ProgressGameBar", {0, kHudY}, "progress_fill", {410, 20}, d + 1)
          .object();
  progress.add_component<Slider>();
  parts.progress = progress;

  parts.pause_button = make_button(scene, panel, scene_names::kPauseButton, {590, kHudY}, {64, 64},
                                   d + 1, "icon_pause", "", '\x1b');
}

void build_tutorial(Scene& scene, Object& panel, ScreenParts& parts) {
  Object& tutorial = make_object(scene, panel, "Tutorial", {0, 0});
  tutorial.set_active(false);
  const int d = depth::kTutorial;
  // A dimming layer that takes no hits: every key stays pressable and any press closes it.
  make_sprite(scene, tutorial, "Dim", {0, 0}, "", kCanvas, d).set_color({0, 0, 0, 0.45f});
  Object& hand =
      make_sprite(scene, tutorial, "Hand", {0, -40}, "tutorial_hand", {100, 117}, d + 4).object();
  parts.tutorial_pointer = &hand.add_component<TutorialPointer>();
  // The hint stands on a plate of its own over the conductor.
  make_sprite(scene, tutorial, "HintPlate", {0, 40}, "panel", {960, 64}, d + 1);
  make_label(scene, tutorial, "Hint", {0, 40},
             "Press the lit key before its note passes the red line", 30, d + 2, {900, 44});
  parts.tutorial = tutorial;
}

}  // namespace

void build_game_panel(Runtime& runtime, ScreenParts& parts) {
  Scene& scene = runtime.scene();
  Object& panel = make_object(scene, *parts.canvas, "GamePanel", {0, 0});
  panel.set_active(false);
  // The panel's source speaks for the conductor; it takes the sound volume as it starts.
  panel.add_component<AudioSource>();
  panel.add_component<MaestroVolumeSound>();
  parts.game_panel = panel;

  make_sprite(scene, panel, "Staff", {0, kStaffY}, "staff", {1280, 300}, depth::kStaff);
  constexpr std::array<Vec2, 4> kDecor{{{-285, 17}, {-170, -29}, {217, 52}, {361, -33}}};
  for (std::size_t k = 0; k < kDecor.size(); ++k)
    parts.decor_notes[k] = make_sprite(scene, panel, "DecorNote" + std::to_string(k + 1), kDecor[k],
                                       "decor_note", {44, 64}, depth::kStaff)
                               .object();

  parts.play_line =
      make_zone<CreateNoteAreaScript>(scene, panel, "PlayLine", kPlayLineX, "play_line");
  make_zone<DestroyNoteByColliderDeadLine>(scene, panel, "DeadLine", kDeadLineX, "dead_line");
  parts.note_strip = make_object(scene, panel, "NoteListMove", {700, 150});
  parts.note_strip->set_local_scale({1, kNoteStripUnitY, 1});

  build_hud(scene, panel, parts);
  build_keyboard(runtime, parts);
  build_tutorial(scene, panel, parts);

  TouchControl& touch = panel.add_component<TouchControl>();
  touch.Keys.assign(parts.keys.begin(), parts.keys.end());
}

}  // namespace podium::screen
