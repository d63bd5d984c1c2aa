#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace podium {

template <class Target, class Signature>
class ClassEvent;

// A program-wide event: an ordered list of subscriptions, each a pair (target, receiver
// operation of the target). Subscribe appends a pair; the same pair may be listed several
// times and is then called once per copy. Unsubscribe removes the last equal pair. Raise
// calls the list as it was when the raise began, earliest subscription first, so receivers
// that subscribe or unsubscribe during a raise affect only later raises.
//
// Every change builds a new list and installs it with a compare-and-swap, retrying when
// another change came in between, then counts itself; a raise reads the list once and walks it.
// Raises come from one thread, the runtime's main thread: a raise keeps the list it read, and
// the next raise reads the list again only when a change was counted since, so a raise takes
// no lock while the subscriptions stay as they are. A subscription also holds the target's
// liveness flag, so a target that is gone while a raise is still walking an older list is
// skipped instead of called.
//
// A subscription may be marked idle: its subscriber knows that calling it does nothing (a
// controller whose class has no reaction of its own to the event). It keeps its place in the
// list, counts in size() and is unsubscribed like any other, but raises pass it by, and a list
// of idle subscriptions only reaches nobody (`reaches_anyone`), so its raise can be skipped.
template <class Target, class... Args>
class ClassEvent<Target, void(Args...)> {
 public:
  using Receiver = void (Target::*)(Args...);

  constexpr ClassEvent() noexcept = default;
  ClassEvent(const ClassEvent&) = delete;
  ClassEvent& operator=(const ClassEvent&) = delete;

  void subscribe(Target& target, Receiver receiver, bool idle = false) {
    Subscription added{&target, receiver, target.life().share(), idle};
    change([&](Subscriptions& list) {
      list.push_back(added);
      return true;
    });
  }

  void unsubscribe(Target& target, Receiver receiver) {
    change([&](Subscriptions& list) {
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->target == &target && it->receiver == receiver) {
          list.erase(std::next(it).base());
          return true;
        }
      }
      return false;
    });
  }

  // Removes every subscription of `target`, whatever its receiver.
  void unsubscribe_all(const Target& target) {
    change([&](Subscriptions& list) {
      return std::erase_if(list, [&](const Subscription& s) { return s.target == &target; }) > 0;
    });
  }

  // Removes every subscription.
  void clear() {
    std::atomic_store(&list_, std::shared_ptr<const List>());
    changes_.fetch_add(1, std::memory_order_release);
  }

  // With no subscription at all, nothing happens.
  void raise(Args... args) const {
    raise_where([](const Target&, Receiver) { return true; }, args...);
  }

  // Raise, passing by each subscription for which `reaches(target, receiver)` is false when
  // its turn comes: for a caller that knows such a call would do nothing.
  template <class Reaches>
  void raise_where(const Reaches& reaches, Args... args) const {
    const List* const list = take_list();
    if (list == nullptr) return;
    Raising raising(*this);
    for (const Subscription& s : list->subscriptions)
      if (!s.idle && *s.alive && reaches(*s.target, s.receiver)) (s.target->*s.receiver)(args...);
  }

  // Whether a raise begun now would call anything: false with no subscription, or only idle
  // ones.
  bool reaches_anyone() const {
    const List* const list = take_list();
    return list != nullptr && list->called > 0;
  }

  // How many subscriptions the list holds now (all copies counted, idle ones too).
  std::size_t size() const {
    const std::shared_ptr<const List> list = load();
    return list ? list->subscriptions.size() : 0;
  }

 private:
  struct Subscription {
    Target* target;
    Receiver receiver;
    std::shared_ptr<const bool> alive;
    bool idle = false;
  };
  using Subscriptions = std::vector<Subscription>;
  struct List {
    Subscriptions subscriptions;
    std::size_t called = 0;  // the subscriptions that are not idle
  };

  // Applies `edit` to a copy of the current list and installs the copy, unless `edit`
  // reports that it changed nothing.
  template <class Edit>
  void change(Edit edit) {
    std::shared_ptr<const List> old = load();
    for (;;) {
      auto next = old ? std::make_shared<List>(*old) : std::make_shared<List>();
      if (!edit(next->subscriptions)) return;
      next->called = static_cast<std::size_t>(
          std::count_if(next->subscriptions.begin(), next->subscriptions.end(),
                        [](const Subscription& s) { return !s.idle; }));
      std::shared_ptr<const List> installed = std::move(next);
      if (std::atomic_compare_exchange_strong(&list_, &old, installed)) {
        changes_.fetch_add(1, std::memory_order_release);
        return;
      }
    }
  }

  // The atomic free functions on a shared_ptr rather than std::atomic<std::shared_ptr>:
  // libstdc++ 12 releases the internal lock of atomic<shared_ptr>::load() with relaxed
  // ordering, so a load racing with a compare-exchange is a data race (ThreadSanitizer
  // reports it). The free functions serialise through a lock and have no such race.
  std::shared_ptr<const List> load() const { return std::atomic_load(&list_); }

  // The list for a raise: the one the last raise read, unless a change was counted since. A
  // list that raises under way still walk is kept until the outermost of them ends.
  const List* take_list() const {
    const std::uint64_t changes = changes_.load(std::memory_order_acquire);
    if (changes != raised_changes_ || !raised_) {
      std::shared_ptr<const List> fresh = load();
      if (raising_ > 0 && raised_) {
        if (!walked_) walked_ = std::make_unique<std::vector<std::shared_ptr<const List>>>();
        walked_->push_back(std::move(raised_));
      }
      raised_ = std::move(fresh);
      raised_changes_ = changes;
    }
    return raised_.get();
  }

  // Counts a raise under way; the outermost one lets go of the lists it no longer needs.
  class Raising {
   public:
    explicit Raising(const ClassEvent& event) : event_(event) { ++event_.raising_; }
    ~Raising() {
      if (--event_.raising_ == 0 && event_.walked_) event_.walked_->clear();
    }
    Raising(const Raising&) = delete;
    Raising& operator=(const Raising&) = delete;

   private:
    const ClassEvent& event_;
  };

  std::shared_ptr<const List> list_;
  std::atomic<std::uint64_t> changes_{0};
  // The raising thread's own: the list the last raise read and the count it was read at, the
  // raises under way, and older lists they still walk.
  mutable std::shared_ptr<const List> raised_;
  mutable std::uint64_t raised_changes_ = 0;
  mutable int raising_ = 0;
  mutable std::unique_ptr<std::vector<std::shared_ptr<const List>>> walked_;
};

}  // namespace podium
