#include "platform/animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/object.h"

namespace podium {

namespace {
// A clip ends when less than this is left: sums of frame times in single precision fall a
// hair short of the length and would otherwise cost a whole extra frame.
constexpr float kEndTolerance = 1e-4f;
}  // namespace

void ClipAnimation::add_clip(std::string name, float length, bool loop) {
  clips_.push_back({std::move(name), length, loop});
  if (default_clip_.empty()) default_clip_ = clips_.back().name;
}

const ClipAnimation::Clip* ClipAnimation::find(std::string_view name) const {
  for (const Clip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

void ClipAnimation::play() {
  play(default_clip_);
}

void ClipAnimation::play(std::string_view name) {
  if (!find(name)) return;
  current_ = std::string(name);
  time_ = 0;
  queue_.clear();
}

void ClipAnimation::play_queued(std::string_view name) {
  if (!find(name)) return;
  if (current_.empty()) {
    current_ = std::string(name);
    time_ = 0;
  } else {
    queue_.emplace_back(name);
  }
}

void ClipAnimation::stop() {
  current_.clear();
  time_ = 0;
  queue_.clear();
}

float ClipAnimation::phase() const {
  const Clip* c = find(current_);
  if (!c || c->length <= 0) return 0;
  return c->loop ? std::fmod(time_, c->length) / c->length : std::min(time_ / c->length, 1.0f);
}

void ClipAnimation::advance(float dt) {
  const Clip* c = find(current_);
  if (!c) return;
  time_ += dt;
  if (c->loop || time_ < c->length - kEndTolerance) return;
  // A finished clip hands over to the next queued one.
  if (queue_.empty()) {
    current_.clear();
    time_ = 0;
    return;
  }
  current_ = queue_.front();
  queue_.erase(queue_.begin());
  time_ = 0;
}

void Animator::add_bool_clip(std::string parameter, std::string clip, float length,
                             std::string event) {
  bindings_.push_back({std::move(parameter), std::move(clip), length, std::move(event), false});
}

void Animator::set_bool(std::string_view parameter, bool value) {
  for (Binding& b : bindings_) {
    if (b.parameter != parameter) continue;
    const bool rising = value && !b.value;
    b.value = value;
    if (rising) {
      playing_ = b.clip;
      length_ = b.length;
      time_ = 0;
      pending_event_ = b.event;
    }
  }
}

bool Animator::get_bool(std::string_view parameter) const {
  for (const Binding& b : bindings_)
    if (b.parameter == parameter) return b.value;
  return false;
}

float Animator::clip_progress() const {
  if (playing_.empty()) return 0;
  return length_ > 0 ? std::min(time_ / length_, 1.0f) : 1.0f;
}

void Animator::advance(float dt) {
  if (playing_.empty()) return;
  time_ += dt;
  if (time_ < length_ - kEndTolerance) return;
  playing_.clear();
  const std::string event = std::exchange(pending_event_, {});
  if (event.empty()) return;
  std::vector<Ref<Component>> receivers;
  for (const auto& c : object().components())
    if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(*c);
  for (auto& r : receivers)
    if (r) dynamic_cast<AnimationEventReceiver*>(r.get())->on_animation_event(event);
}

}  // namespace podium
