#pragma once

#include <memory>
#include <stdexcept>

namespace podium {

// A liveness flag shared between an engine object and the references to it. The owner clears
// it when it goes away, so a Ref never dangles: it reads as empty instead.
class LifeToken {
 public:
  LifeToken() : alive_(std::make_shared<bool>(true)) {}
  // A copied object is a new object with a life of its own.
  LifeToken(const LifeToken&) : LifeToken() {}
  LifeToken& operator=(const LifeToken&) { return *this; }
  ~LifeToken() { *alive_ = false; }

  std::shared_ptr<const bool> share() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

// What following an empty reference throws: a fault of the code that followed it, which the
// runtime's guard logs like any other.
class EmptyRefError : public std::logic_error {
 public:
  EmptyRefError() : std::logic_error("a reference was followed after its target was gone") {}
};

// A non-owning reference to a scene object or component that knows when its target is gone.
// `get` reads nullptr then; `->` and `*` throw EmptyRefError.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T& target) : target_(&target), alive_(target.life().share()) {}  // NOLINT: implicit
  Ref(T* target) {                                                     // NOLINT: implicit
    if (target) *this = Ref(*target);
  }

  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = get();
    if (!target) throw EmptyRefError();
    return *target;
  }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

}  // namespace podium
