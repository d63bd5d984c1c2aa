#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace podium {

class Runtime;

// The tree of live objects. It owns the root objects (each object owns its children), makes
// new objects and copies of templates, and destroys objects at the end of the frame.
class Scene {
 public:
  explicit Scene(Runtime& runtime) : runtime_(runtime) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime& runtime() const { return runtime_; }

  // A new empty object under `parent` (nullptr: a new root).
  Object& create(std::string name, Object* parent = nullptr);
  // Takes an object tree made elsewhere into the scene under `parent`.
  Object& adopt(std::unique_ptr<Object> object, Object* parent = nullptr);
  // A deep copy of `prototype` (a template or a live object) under `parent`.
  Object& instantiate(const Object& prototype, Object* parent = nullptr);

  // Destroys `object` and its children: at once they stop being active and take part in
  // nothing; they leave the tree at the end of the frame. With a delay in seconds of scaled
  // time, all that happens later; of several requests for one object the earliest wins.
  void destroy(Object& object, float delay_seconds = 0);

  // The first object with the name, searching the roots depth first.
  Object* find(std::string_view name) const;
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

  // Engine: counts down delayed destructions and removes destroyed objects from the tree.
  void apply_destruction(float scaled_dt);

 private:
  friend class Object;
  void destroy_now(Object& object);
  void remove_destroyed(std::vector<std::unique_ptr<Object>>& list);
  void adopt_root(std::unique_ptr<Object> object);
  std::unique_ptr<Object> take_root(Object& object);

  struct PendingDestruction {
    ObjectRef object;
    float remaining = 0;
  };

  Runtime& runtime_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<PendingDestruction> pending_;
  bool any_destroyed_ = false;
  // Counts the moves of the scene's objects (position, rotation, scale, parent); a world
  // position an object worked out is good while neither it nor an ancestor moved since.
  std::uint64_t moves_ = 1;
};

}  // namespace podium
