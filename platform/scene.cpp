#include "platform/scene.h"

#include <algorithm>

#include "platform/runtime.h"

namespace podium {

namespace {
// A delay ends when less than this is left: sums of frame times in single precision leave
// crumbs that would otherwise cost a whole extra frame.
constexpr float kDelayTolerance = 1e-4f;
}  // namespace

Scene::~Scene() = default;

Object& Scene::create(std::string name, Object* parent) {
  return adopt(std::make_unique<Object>(std::move(name)), parent);
}

Object& Scene::adopt(std::unique_ptr<Object> object, Object* parent) {
  if (parent) return parent->add_child(std::move(object));
  Object& ref = *object;
  object->set_scene_recursive(this);
  roots_.push_back(std::move(object));
  runtime_.register_tree(ref);
  return ref;
}

Object& Scene::instantiate(const Object& prototype, Object* parent) {
  return adopt(prototype.clone_tree(), parent);
}

void Scene::adopt_root(std::unique_ptr<Object> object) {
  // Only set_parent moves an object here, and it reports the change of activity.
  roots_.push_back(std::move(object));
}

std::unique_ptr<Object> Scene::take_root(Object& object) {
  auto it =
      std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::destroy(Object& object, float delay_seconds) {
  if (object.destroyed_) return;
  if (delay_seconds <= 0) {
    destroy_now(object);
    return;
  }
  for (auto& p : pending_) {
    if (p.object.get() == &object) {
      p.remaining = std::min(p.remaining, delay_seconds);
      return;
    }
  }
  pending_.push_back({ObjectRef(object), delay_seconds});
}

void Scene::destroy_now(Object& object) {
  if (object.destroyed_) return;
  if (object.active_in_hierarchy()) runtime_.on_activity_changed(object, false);
  // Mark the whole subtree; the objects leave the tree in apply_destruction.
  auto mark = [](auto& self, Object& o) -> void {
    o.destroyed_ = true;
    for (auto& c : o.children_) self(self, *c);
  };
  mark(mark, object);
  object.refresh_hierarchy();
  if (object.parent_) object.parent_->note_destroyed_below();
  any_destroyed_ = true;
}

void Scene::apply_destruction(float scaled_dt) {
  for (std::size_t k = 0; k < pending_.size();) {
    Object* o = pending_[k].object.get();
    pending_[k].remaining -= scaled_dt;
    if (!o || o->destroyed_) {
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(k));
    } else if (pending_[k].remaining <= kDelayTolerance) {
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(k));
      destroy_now(*o);
    } else {
      ++k;
    }
  }
  if (!any_destroyed_) return;
  any_destroyed_ = false;
  runtime_.forget_destroyed();
  remove_destroyed(roots_);
}

void Scene::remove_destroyed(std::vector<std::unique_ptr<Object>>& list) {
  std::erase_if(list, [](const auto& o) { return o->destroyed_; });
  for (auto& o : list) {
    if (!o->destroyed_below_) continue;
    o->destroyed_below_ = false;
    remove_destroyed(o->children_);
  }
}

Object* Scene::find(std::string_view name) const {
  for (const auto& r : roots_)
    if (Object* found = r->find(name)) return found;
  return nullptr;
}

}  // namespace podium
