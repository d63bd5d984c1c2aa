#include "platform/runtime.h"

#include <algorithm>

#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scale_tween.h"
#include "platform/widget.h"

namespace podium {

namespace {
// A long stall (a debugger, a suspended laptop) must not replay seconds of fixed steps.
constexpr int kMaxFixedStepsPerFrame = 8;

// Adds `c` to the list of its kind T if it is one: told by the class where Cloneable knew it,
// otherwise found out.
template <class T>
void add_if(std::vector<T*>& list, Component& c, bool known, std::uint8_t kinds) {
  if (!known) {
    if (auto* t = dynamic_cast<T*>(&c)) list.push_back(t);
  } else if (kinds & T::kEngineKind) {
    list.push_back(static_cast<T*>(&c));
  }
}
template <class T>
void drop_destroyed(std::vector<T*>& list) {
  std::erase_if(list, [](const T* c) { return c->object().destroyed(); });
}
}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : mixer_(options.audio_rate),
      resources_(std::move(options.asset_roots), &log_),
      preferences_(options.preferences_file.empty() ? Preferences()
                                                    : Preferences(options.preferences_file, &log_)),
      random_(options.seed) {}

Runtime::~Runtime() = default;

Runtime& Component::runtime() const {
  if (!object_ || !object_->scene()) throw std::logic_error("component is not in a scene");
  return object_->scene()->runtime();
}

void Runtime::register_tree(Object& root) {
  for (const auto& c : root.components()) register_component(*c);
  for (std::size_t k = 0; k < root.child_count(); ++k) register_tree(root.child(k));
}

void Runtime::register_component(Component& c) {
  if (c.registered_) return;
  c.registered_ = true;
  components_.push_back(&c);
  if (c.has_fixed_step_) fixed_steppers_.push_back(&c);
  if (c.has_frame_) framers_.push_back(&c);
  const bool known = c.engine_kinds_known_;
  const std::uint8_t kinds = c.engine_kinds_;
  add_if(widgets_, c, known, kinds);
  add_if(colliders_, c, known, kinds);
  add_if(zones_, c, known, kinds);
  add_if(clip_animations_, c, known, kinds);
  add_if(animators_, c, known, kinds);
  add_if(tweens_, c, known, kinds);
  if (started_ && c.object().active_in_hierarchy()) create(c);
}

void Runtime::create(Component& c) {
  if (c.created_) return;
  c.created_ = true;
  unstarted_.push_back(&c);
  guarded(c, [&] { c.on_create(); });
}

void Runtime::report_fault(const Component& where, const char* what) {
  log_.write(std::string(kFaultLinePrefix) + where.object().name() + "\": " + what);
}

void Runtime::start_scene() {
  if (started_) return;
  started_ = true;
  const std::size_t count = components_.size();
  for (std::size_t k = 0; k < count; ++k)
    if (components_[k]->object().active_in_hierarchy()) create(*components_[k]);
}

void Runtime::on_activity_changed(Object& object, bool active) {
  // The object itself has just changed its own flag; below it, children whose own flag is off
  // were inactive before and stay so.
  auto visit = [&](auto& self, Object& o, bool root) -> void {
    if (o.destroyed() || (!root && !o.active_self())) return;
    std::vector<Ref<Component>> list;
    for (const auto& c : o.components()) list.emplace_back(*c);
    for (auto& r : list) {
      Component* c = r.get();
      if (!c || !c->registered_) continue;
      if (active) {
        if (started_) create(*c);
      } else if (c->created_) {
        routines_.stop_all(*c);
        guarded(*c, [&] { c->on_deactivate(); });
      }
    }
    for (std::size_t k = 0; k < o.child_count(); ++k) self(self, o.child(k), false);
  };
  visit(visit, object, true);
}

void Runtime::forget_destroyed() {
  drop_destroyed(components_);
  drop_destroyed(fixed_steppers_);
  drop_destroyed(framers_);
  drop_destroyed(unstarted_);
  drop_destroyed(widgets_);
  drop_destroyed(colliders_);
  drop_destroyed(zones_);
  drop_destroyed(clip_animations_);
  drop_destroyed(animators_);
  drop_destroyed(tweens_);
}

void Runtime::run_starts() {
  if (unstarted_.empty()) return;
  // Components created by a start join the list and start in the same pass.
  for (std::size_t k = 0; k < unstarted_.size(); ++k) {
    Component* c = unstarted_[k];
    if (!c->started_ && c->object().active_in_hierarchy()) {
      c->started_ = true;
      guarded(*c, [&] { c->on_start(); });
    }
  }
  std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
}

void Runtime::fixed_step() {
  clock_.in_fixed_step_ = true;
  run_starts();
  const std::size_t count = fixed_steppers_.size();
  for (std::size_t k = 0; k < count; ++k) {
    Component* c = fixed_steppers_[k];
    if (c->started_ && c->object().active_in_hierarchy()) guarded(*c, [&] { c->on_fixed_step(); });
  }
  step_colliders_.assign(colliders_.begin(), colliders_.end());
  step_zones_.assign(zones_.begin(), zones_.end());
  for (TriggerZone* z : step_zones_)
    if (!z->object().destroyed()) guarded(*z, [&] { z->step(step_colliders_); });
  clock_.in_fixed_step_ = false;
  ++clock_.fixed_steps_;
}

void Runtime::advance_frame(float unscaled_dt) {
  routines_.begin_frame();
  if (!started_) start_scene();
  clock_.frame_delta_ = unscaled_dt;
  clock_.unscaled_time_ += unscaled_dt;
  ++clock_.frames_;

  // Fixed steps, stopping at once if one of them sets the time scale to 0.
  clock_.accumulator_ += static_cast<double>(unscaled_dt) * clock_.time_scale_;
  for (int n = 0; n < kMaxFixedStepsPerFrame; ++n) {
    if (clock_.time_scale_ == 0) break;
    if (clock_.accumulator_ < GameClock::kFixedStep - 1e-7) break;
    clock_.accumulator_ -= GameClock::kFixedStep;
    fixed_step();
  }
  if (clock_.time_scale_ == 0 || clock_.accumulator_ > GameClock::kFixedStep)
    clock_.accumulator_ = 0;
  const float scaled_dt = unscaled_dt * clock_.time_scale_;
  clock_.time_ += scaled_dt;

  pointer_.deliver();

  run_starts();
  const std::size_t count = framers_.size();
  for (std::size_t k = 0; k < count; ++k) {
    Component* c = framers_[k];
    if (c->started_ && c->object().active_in_hierarchy()) guarded(*c, [&] { c->on_frame(); });
  }

  routines_.resume(clock_.delta_time(),
                   [&](const Component& owner, const char* what) { report_fault(owner, what); });

  const float anim_dt = clock_.delta_time();
  auto advance_all = [&](auto& list) {
    for (std::size_t k = 0; k < list.size(); ++k) {
      auto* item = list[k];
      if (item->object().active_in_hierarchy()) guarded(*item, [&] { item->advance(anim_dt); });
    }
  };
  advance_all(clip_animations_);
  advance_all(animators_);
  advance_all(tweens_);

  scene_.apply_destruction(anim_dt);

  mixer_.collect();
  if (preferences_.dirty()) preferences_.save();
}

void Runtime::notify_application_pause(bool paused) {
  const std::size_t count = components_.size();
  for (std::size_t k = 0; k < count; ++k)
    if (Component* c = components_[k]; c->created_ && c->object().active_in_hierarchy())
      guarded(*c, [&] { c->on_application_pause(paused); });
}

void Runtime::notify_application_focus(bool focused) {
  const std::size_t count = components_.size();
  for (std::size_t k = 0; k < count; ++k)
    if (Component* c = components_[k]; c->created_ && c->object().active_in_hierarchy())
      guarded(*c, [&] { c->on_application_focus(focused); });
}

std::vector<const Widget*> Runtime::widgets_in_drawing_order() const {
  std::vector<const Widget*> list;
  for (const Widget* w : widgets_)
    if (w->object().active_in_hierarchy()) list.push_back(w);
  std::stable_sort(list.begin(), list.end(),
                   [](const Widget* a, const Widget* b) { return a->depth() < b->depth(); });
  return list;
}

}  // namespace podium
