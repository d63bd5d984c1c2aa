#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace podium {

class Scene;

// A named node of the scene tree. It owns its children and its components. An object that
// belongs to no scene is a template: it can be instantiated but never runs.
class Object {
 public:
  explicit Object(std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }

  // The object's own flag, and whether it and all its ancestors are active (a destroyed
  // object is never active in the hierarchy).
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const { return hierarchy_active_; }
  void set_active(bool active);
  bool destroyed() const { return destroyed_; }

  Vec3 local_position() const { return position_; }
  void set_local_position(Vec3 p) {
    position_ = p;
    moved();
  }
  Vec3 local_rotation() const { return rotation_; }
  void set_local_rotation(Vec3 r) {
    rotation_ = r;
    moved();
  }
  Vec3 local_scale() const { return scale_; }
  void set_local_scale(Vec3 s) {
    scale_ = s;
    moved();
  }
  // Canvas position and scale, composed through the parents (rotation about z only). In a
  // scene they are worked out once until the object or an ancestor moves.
  Vec2 world_position() const { return world().position; }
  Vec2 world_scale() const { return world().scale; }

  Object* parent() const { return parent_; }
  // Moves the object under `new_parent` (nullptr: a root of its scene) keeping its local
  // position, rotation and scale.
  void set_parent(Object* new_parent);
  std::size_t child_count() const { return children_.size(); }
  // Throws std::out_of_range past the last child.
  Object& child(std::size_t index) const;
  // The first descendant (depth first, this object included) with the name.
  Object* find(std::string_view name);
  Object& add_child(std::unique_ptr<Object> child);

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  // The first component that is a T. Each kind asked for is looked up once and remembered
  // until the object gains a component.
  template <class T>
  T* get_component() const {
    const void* const kind = kind_key<T>();
    for (const Found& found : found_)
      if (found.kind == kind) return static_cast<T*>(found.component);
    T* first = nullptr;
    for (const auto& c : components_)
      if ((first = dynamic_cast<T*>(c.get()))) break;
    found_.push_back({kind, const_cast<std::remove_const_t<T>*>(first)});
    return first;
  }
  // Like get_component, but a missing component is a setup fault of the scene.
  template <class T>
  T& component() const {
    if (T* t = get_component<T>()) return *t;
    throw std::logic_error("object \"" + name_ + "\" lacks a required component");
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Scene* scene() const { return scene_; }
  const LifeToken& life() const { return life_; }

  // A deep copy of this object with its children and components, belonging to no scene.
  std::unique_ptr<Object> clone_tree() const;

 private:
  friend class Scene;
  void attach(std::unique_ptr<Component> component);
  void set_scene_recursive(Scene* scene);
  void refresh_hierarchy();
  std::unique_ptr<Object> detach_child(Object& child);
  // Counts a move of this object (its position, rotation, scale or parent) in its scene: its
  // world position and those below it are worked out again.
  void moved();
  // Marks this object and its ancestors as holding a destroyed object below them.
  void note_destroyed_below();

  // The object's place on the canvas, and the sum of the turns of it and its ancestors,
  // as of the scene's count of moves `moves` (0: not worked out).
  struct World {
    std::uint64_t moves = 0;
    Vec2 position;
    Vec2 scale;
    float turn = 0;
  };
  const World& world() const {
    if (scene_moves_ && world_.moves == *scene_moves_) return world_;
    if (scene_moves_ && world_.moves != 0 && !moved_since(world_.moves)) {
      world_.moves = *scene_moves_;  // nothing on the way up moved: still good
      return world_;
    }
    return work_out_world();
  }
  // Whether this object or an ancestor moved after the scene's count of moves `moves`.
  bool moved_since(std::uint64_t moves) const {
    for (const Object* o = this; o; o = o->parent_)
      if (o->moved_at_ > moves) return true;
    return false;
  }
  const World& work_out_world() const;
  // One address per component kind, to tell kinds apart without run-time type information.
  template <class T>
  static const void* kind_key() {
    static constexpr char kKey = 0;
    return &kKey;
  }

  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool hierarchy_active_ = true;  // active_ here and on every ancestor, and not destroyed
  bool destroyed_ = false;
  // A destroyed object lies below this one, still in the tree: the scene's removal at the end of
  // the frame looks only into the parts of the tree that hold one.
  bool destroyed_below_ = false;
  Vec3 position_{};
  Vec3 rotation_{};
  Vec3 scale_{1, 1, 1};
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  const std::uint64_t* scene_moves_ = nullptr;  // the scene's count of moves
  std::uint64_t moved_at_ = 0;                  // that count at this object's last move
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // What get_component found for each kind asked for (nullptr: none), as the component
  // pointer of that kind; emptied when a component is attached.
  struct Found {
    const void* kind;
    void* component;
  };
  mutable std::vector<Found> found_;
  mutable World world_;
  LifeToken life_;
};

using ObjectRef = Ref<Object>;

}  // namespace podium
