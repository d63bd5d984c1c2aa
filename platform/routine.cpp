#include "platform/routine.h"

#include <algorithm>

#include "platform/component.h"

namespace podium {

namespace {
// A wait ends when less than this is left: sums of frame times in single precision leave
// crumbs that would otherwise cost a whole extra frame.
constexpr float kWaitTolerance = 1e-4f;

// Counts nested routine steps, so that stopped entries are swept only when no step runs.
struct DepthGuard {
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  int& depth_;
};
}  // namespace

void Routine::step() {
  if (done()) return;
  handle_.resume();
  if (auto e = handle_.promise().error) {
    handle_.promise().error = nullptr;
    std::rethrow_exception(e);
  }
}

void Routines::start(Component& owner, std::string name, Routine routine) {
  entries_.push_back(
      {Ref<Component>(owner), &owner, std::move(name), std::move(routine), false, frame_});
  {
    DepthGuard guard(depth_);
    run_step(entries_.back());
  }
  if (depth_ == 0) sweep();
}

void Routines::stop(const Component& owner, std::string_view name) {
  for (auto& e : entries_)
    if (e.owner_key == &owner && e.name == name) e.stopped = true;
  if (depth_ == 0) sweep();
}

void Routines::stop_all(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner_key == &owner) e.stopped = true;
  if (depth_ == 0) sweep();
}

std::size_t Routines::running(const Component& owner, std::string_view name) const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(),
      [&](const Entry& e) { return !e.stopped && e.owner_key == &owner && e.name == name; }));
}

void Routines::resume(float scaled_dt, const FaultHandler& on_fault) {
  const std::size_t count = entries_.size();  // routines started now wait for the next frame
  {
    DepthGuard guard(depth_);
    for (std::size_t k = 0; k < count; ++k) {
      if (entries_[k].stopped || !entries_[k].owner) continue;
      if (entries_[k].started_frame == frame_) continue;  // its first step ran this frame
      auto& promise = entries_[k].routine.promise();
      if (promise.wait_remaining > 0) {
        promise.wait_remaining -= scaled_dt;
        if (promise.wait_remaining > kWaitTolerance) continue;
      }
      try {
        run_step(entries_[k]);
      } catch (const std::exception& e) {
        if (!on_fault) throw;
        if (const Component* owner = entries_[k].owner.get()) on_fault(*owner, e.what());
      }
    }
  }
  sweep();
}

void Routines::run_step(Entry& entry) {
  // The entry may move while its step runs (a step can start more routines), so the routine
  // itself is kept in a stable place during the step.
  const std::size_t index = static_cast<std::size_t>(&entry - entries_.data());
  Routine r = std::move(entry.routine);
  try {
    r.step();
  } catch (...) {
    entries_[index].stopped = true;
    throw;
  }
  entries_[index].routine = std::move(r);
  if (entries_[index].routine.done()) entries_[index].stopped = true;
}

void Routines::sweep() {
  std::erase_if(entries_, [](const Entry& e) { return e.stopped || !e.owner; });
}

}  // namespace podium
