#include "platform/object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime.h"
#include "platform/scene.h"

namespace podium {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() = default;

void Object::refresh_hierarchy() {
  // The runtime asks every frame for every component; keeping the answer saves walking up.
  hierarchy_active_ = active_ && !destroyed_ && (!parent_ || parent_->hierarchy_active_);
  for (auto& c : children_) c->refresh_hierarchy();
}

void Object::set_active(bool active) {
  if (active == active_) return;
  const bool was = active_in_hierarchy();
  active_ = active;
  refresh_hierarchy();
  const bool now = active_in_hierarchy();
  if (scene_ && was != now) scene_->runtime().on_activity_changed(*this, now);
}

void Object::moved() {
  if (scene_) moved_at_ = ++scene_->moves_;
}

void Object::note_destroyed_below() {
  for (Object* o = this; o && !o->destroyed_below_; o = o->parent_) o->destroyed_below_ = true;
}

const Object::World& Object::work_out_world() const {
  World w;
  w.moves = scene_ ? scene_->moves_ : 0;
  w.scale = {scale_.x, scale_.y};
  w.turn = 0;
  for (const Object* o = this; o; o = o->parent_) {
    if (o != this) {
      w.scale.x *= o->scale_.x;
      w.scale.y *= o->scale_.y;
    }
    w.turn += o->rotation_.z;
  }
  if (!parent_) {
    w.position = {position_.x, position_.y};
  } else {
    const World& up = parent_->world();
    const Vec2 origin = up.position;
    const Vec2 scale = up.scale;
    const float rad = up.turn * std::numbers::pi_v<float> / 180.0f;
    // Most parents are not turned: cos 0 and sin 0 are exactly 1 and 0.
    const float cos = rad == 0 ? 1.0f : std::cos(rad);
    const float sin = rad == 0 ? 0.0f : std::sin(rad);
    const float x = position_.x * scale.x;
    const float y = position_.y * scale.y;
    w.position = {origin.x + x * cos - y * sin, origin.y + x * sin + y * cos};
  }
  world_ = w;
  return world_;
}

Object& Object::child(std::size_t index) const {
  if (index >= children_.size())
    throw std::out_of_range("object \"" + name_ + "\" has no child " + std::to_string(index));
  return *children_[index];
}

Object* Object::find(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (Object* found = c->find(name)) return found;
  return nullptr;
}

Object& Object::add_child(std::unique_ptr<Object> child) {
  Object& ref = *child;
  child->parent_ = this;
  child->refresh_hierarchy();
  child->moved();
  children_.push_back(std::move(child));
  if (ref.destroyed_ || ref.destroyed_below_) note_destroyed_below();
  // An object moved within its scene is reported by set_parent, which knows how active it
  // was under its old parent.
  if (scene_ && ref.scene_ != scene_) {
    ref.set_scene_recursive(scene_);
    scene_->runtime().register_tree(ref);
  }
  return ref;
}

std::unique_ptr<Object> Object::detach_child(Object& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  owned->refresh_hierarchy();
  owned->moved();
  return owned;
}

void Object::set_parent(Object* new_parent) {
  if (new_parent == parent_) return;
  for (const Object* o = new_parent; o; o = o->parent_)
    if (o == this) throw std::logic_error("an object cannot become its own descendant");
  Scene* const scene = scene_;
  const bool was_active = active_in_hierarchy();
  std::unique_ptr<Object> owned;
  if (parent_) {
    owned = parent_->detach_child(*this);
  } else if (scene_) {
    owned = scene_->take_root(*this);
  } else {
    throw std::logic_error("a template root cannot be moved; instantiate it instead");
  }
  if (new_parent) {
    new_parent->add_child(std::move(owned));
  } else {
    scene_->adopt_root(std::move(owned));
  }
  const bool now_active = active_in_hierarchy();
  if (scene && scene_ == scene && was_active != now_active)
    scene->runtime().on_activity_changed(*this, now_active);
}

void Object::attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  found_.clear();
  if (scene_) scene_->runtime().register_component(ref);
}

void Object::set_scene_recursive(Scene* scene) {
  scene_ = scene;
  scene_moves_ = scene ? &scene->moves_ : nullptr;
  world_.moves = 0;
  for (auto& c : children_) c->set_scene_recursive(scene);
}

std::unique_ptr<Object> Object::clone_tree() const {
  auto copy = std::make_unique<Object>(name_);
  copy->tag_ = tag_;
  copy->active_ = active_;
  copy->position_ = position_;
  copy->rotation_ = rotation_;
  copy->scale_ = scale_;
  for (const auto& c : components_) {
    auto cc = c->clone();
    cc->object_ = copy.get();
    copy->components_.push_back(std::move(cc));
  }
  for (const auto& child : children_) {
    auto cc = child->clone_tree();
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  copy->refresh_hierarchy();
  return copy;
}

}  // namespace podium
