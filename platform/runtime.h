#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <vector>

#include "platform/device.h"
#include "platform/game_clock.h"
#include "platform/log.h"
#include "platform/mixer.h"
#include "platform/pointer_input.h"
#include "platform/preferences.h"
#include "platform/resources.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace podium {

class Widget;
class BoxCollider;
class TriggerZone;
class ClipAnimation;
class Animator;
class ScaleTween;

struct RuntimeOptions {
  std::vector<std::filesystem::path> asset_roots;
  std::filesystem::path preferences_file;  // empty: preferences in memory only
  std::uint32_t seed = 1;
  int audio_rate = 48000;
};

// The engine: owns the scene and every service the game's components use, and runs frames.
// One frame, in order: fixed steps (each: every active component's fixed step in creation
// order, then the physics step), queued pointer input, every active component's frame call,
// timed routines, animations and tweens, delayed destruction, then the mixer's bookkeeping and
// the preference file.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Log& log() { return log_; }
  GameClock& clock() { return clock_; }
  const GameClock& clock() const { return clock_; }
  Scene& scene() { return scene_; }
  Routines& routines() { return routines_; }
  PointerInput& pointer() { return pointer_; }
  const PointerInput& pointer() const { return pointer_; }
  Mixer& mixer() { return mixer_; }
  Resources& resources() { return resources_; }
  Preferences& preferences() { return preferences_; }
  Device& device() { return device_; }
  Random& random() { return random_; }

  // Creates every component of the objects made so far (all creations before any start).
  void start_scene();
  bool scene_started() const { return started_; }
  // Runs one frame of `unscaled_dt` seconds.
  void advance_frame(float unscaled_dt);

  void notify_application_pause(bool paused);
  void notify_application_focus(bool focused);

  // Every registered widget, in creation order (the drawing order among equal depths).
  const std::vector<Widget*>& widgets() const { return widgets_; }
  // Widgets of active objects sorted for drawing: by depth, then creation order.
  std::vector<const Widget*> widgets_in_drawing_order() const;

  // Runs one call into a component. A fault it throws stops that call only: it is logged in
  // one line and the frame goes on, so one broken behaviour never takes the game down.
  template <class F>
  void guarded(const Component& where, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      report_fault(where, e.what());
    }
  }
  void report_fault(const Component& where, const char* what);
  // Every fault line in the log starts with this.
  static constexpr const char* kFaultLinePrefix = "error in \"";

  // Engine hooks for objects and the scene.
  void register_tree(Object& root);
  void register_component(Component& component);
  void on_activity_changed(Object& object, bool active);
  void forget_destroyed();

 private:
  void create(Component& c);
  void run_starts();
  void fixed_step();

  Log log_;
  GameClock clock_;
  Mixer mixer_;
  Resources resources_;
  Preferences preferences_;
  Device device_;
  Random random_;
  PointerInput pointer_{*this};
  Scene scene_{*this};
  Routines routines_;

  bool started_ = false;
  std::vector<Component*> components_;
  // The components whose class has its own fixed step or frame hook, in the same order.
  std::vector<Component*> fixed_steppers_;
  std::vector<Component*> framers_;
  std::vector<Component*> unstarted_;  // created, waiting for their first active phase
  std::vector<Widget*> widgets_;
  std::vector<BoxCollider*> colliders_;
  std::vector<TriggerZone*> zones_;
  std::vector<ClipAnimation*> clip_animations_;
  std::vector<Animator*> animators_;
  std::vector<ScaleTween*> tweens_;
  // The colliders and zones of the physics step under way, copied so that the step is not
  // disturbed by what its receivers add; kept from step to step.
  std::vector<BoxCollider*> step_colliders_;
  std::vector<TriggerZone*> step_zones_;
};

}  // namespace podium
