#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/ref.h"

namespace podium {

class Object;
class Runtime;

// The kinds of component the runtime keeps a list of, each declared by its class as
// kEngineKind.
namespace engine_kind {
constexpr std::uint8_t kWidget = 1;
constexpr std::uint8_t kCollider = 2;
constexpr std::uint8_t kZone = 4;
constexpr std::uint8_t kClipAnimation = 8;
constexpr std::uint8_t kAnimator = 16;
constexpr std::uint8_t kTween = 32;
}  // namespace engine_kind

// Behaviour attached to a scene object. The runtime calls the hooks below; every call of one
// kind goes to the components in the order they were created.
//
// - on_create: once, when the object first becomes part of a running scene while active (for
//   a loaded scene: every component is created before any is started).
// - on_start: once, before the component's first fixed step or frame.
// - on_fixed_step / on_frame: every fixed step / frame while the object is active.
// - on_deactivate: when the object stops being active in the hierarchy, and when it is
//   destroyed while active.
// - on_application_pause / on_application_focus: the application's notifications.
class Component {
 public:
  Component() = default;
  Component(const Component& other) : Component() {
    engine_kinds_ = other.engine_kinds_;
    engine_kinds_known_ = other.engine_kinds_known_;
  }
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  Runtime& runtime() const;
  const LifeToken& life() const { return life_; }

  // A copy of this component for an instantiated copy of its object.
  virtual std::unique_ptr<Component> clone() const = 0;

  virtual void on_create() {}
  virtual void on_start() {}
  virtual void on_fixed_step() {}
  virtual void on_frame() {}
  virtual void on_deactivate() {}
  virtual void on_application_pause(bool /*paused*/) {}
  virtual void on_application_focus(bool /*focused*/) {}

 protected:
  // Whether the component's class has its own on_fixed_step / on_frame; the runtime calls
  // only those that do. Cloneable tells them apart; any other class is called always.
  bool has_fixed_step_ = true;
  bool has_frame_ = true;
  // The runtime's lists the component belongs in (engine_kind bits), as Cloneable learns them
  // from the class; for any other class the runtime finds them out with dynamic_cast.
  std::uint8_t engine_kinds_ = 0;
  bool engine_kinds_known_ = false;

 private:
  friend class Object;
  friend class Runtime;
  Object* object_ = nullptr;
  LifeToken life_;
  bool created_ = false;
  bool started_ = false;
  bool registered_ = false;
};

// Implements clone() by copying the derived component.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  template <class... Args>
  explicit(sizeof...(Args) == 1) Cloneable(Args&&... args) : Base(std::forward<Args>(args)...) {
    know_hooks();
  }
  Cloneable(const Cloneable& other) : Base(other) { know_hooks(); }

  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 private:
  // A hook that no class from Component to Derived declares is still Component's own.
  void know_hooks() {
    this->has_fixed_step_ =
        !std::is_same_v<decltype(&Derived::on_fixed_step), void (Component::*)()>;
    this->has_frame_ = !std::is_same_v<decltype(&Derived::on_frame), void (Component::*)()>;
    if constexpr (requires { Derived::kEngineKind; }) this->engine_kinds_ = Derived::kEngineKind;
    this->engine_kinds_known_ = true;
    // A base that needs to know more of the concrete class learns it here.
    if constexpr (requires { this->template know_class<Derived>(); })
      this->template know_class<Derived>();
  }
};

}  // namespace podium
