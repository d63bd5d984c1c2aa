#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace podium {

// A box that trigger zones detect. It moves with its object; a disabled collider is seen by
// no zone.
class BoxCollider : public Cloneable<BoxCollider> {
 public:
  static constexpr std::uint8_t kEngineKind = engine_kind::kCollider;

  Vec2 size{10, 10};
  Vec2 offset{};
  bool enabled() const { return enabled_; }
  void set_enabled(bool on) { enabled_ = on; }
  Rect world_rect() const;

 private:
  bool enabled_ = true;
};

// Implemented by components on a trigger zone's object.
class TriggerReceiver {
 public:
  virtual ~TriggerReceiver() = default;
  virtual void on_trigger_enter(BoxCollider& /*other*/) {}
  virtual void on_trigger_stay(BoxCollider& /*other*/) {}
};

// A 2D area that reports colliders: after each fixed step, entry for each enabled collider
// that newly overlaps it, and stay for each that overlapped it at the previous step too.
class TriggerZone : public Cloneable<TriggerZone> {
 public:
  static constexpr std::uint8_t kEngineKind = engine_kind::kZone;

  TriggerZone() = default;
  TriggerZone(const TriggerZone& o) : Cloneable(o), size(o.size), offset(o.offset) {}
  Vec2 size{10, 10};
  Vec2 offset{};
  Rect world_rect() const;

  // Engine: the physics step for this zone against all colliders.
  void step(const std::vector<BoxCollider*>& colliders);

 private:
  std::vector<Ref<BoxCollider>> inside_;
  // The lists of one step, kept from step to step.
  std::vector<Ref<BoxCollider>> now_, entered_, stayed_;
};

}  // namespace podium
