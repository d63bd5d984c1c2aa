#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace podium {

// Named clips played on an object (the conductor): playing one stops what plays, a queued one
// starts once all others have completed, and a default clip plays when no name is given.
// The clips carry no data of their own: whoever draws the object reads the clip and its time.
class ClipAnimation : public Cloneable<ClipAnimation> {
 public:
  static constexpr std::uint8_t kEngineKind = engine_kind::kClipAnimation;

  struct Clip {
    std::string name;
    float length = 1;
    bool loop = false;
  };

  void add_clip(std::string name, float length, bool loop);
  void set_default_clip(std::string name) { default_clip_ = std::move(name); }
  const std::string& default_clip() const { return default_clip_; }

  void play();
  void play(std::string_view name);
  void play_queued(std::string_view name);
  void stop();

  bool is_playing() const { return !current_.empty(); }
  bool is_playing(std::string_view name) const { return current_ == name; }
  const std::string& current_clip() const { return current_; }
  float current_time() const { return time_; }
  // 0..1 through the current clip's cycle.
  float phase() const;
  const std::vector<std::string>& queued() const { return queue_; }

  // Engine: one animation step of scaled time.
  void advance(float dt);

 private:
  const Clip* find(std::string_view name) const;

  std::vector<Clip> clips_;
  std::string default_clip_;
  std::string current_;
  float time_ = 0;
  std::vector<std::string> queue_;
};

// Implemented by components that take animation events from their object's animator.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void on_animation_event(std::string_view event) = 0;
};

// Bool parameters driving clips (the note mark's removal): setting a parameter to true plays
// its clip once, and at the clip's end its event goes to the receivers on the object.
class Animator : public Cloneable<Animator> {
 public:
  static constexpr std::uint8_t kEngineKind = engine_kind::kAnimator;

  void add_bool_clip(std::string parameter, std::string clip, float length, std::string event);
  void set_bool(std::string_view parameter, bool value);
  bool get_bool(std::string_view parameter) const;

  const std::string& playing_clip() const { return playing_; }
  float clip_progress() const;  // 0..1, 0 when nothing plays

  void advance(float dt);

 private:
  struct Binding {
    std::string parameter;
    std::string clip;
    float length = 0;
    std::string event;
    bool value = false;
  };
  std::vector<Binding> bindings_;
  std::string playing_;
  float length_ = 0;
  float time_ = 0;
  std::string pending_event_;
};

}  // namespace podium
