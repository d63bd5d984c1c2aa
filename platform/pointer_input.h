#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "platform/math.h"
#include "platform/object.h"

namespace podium {

class Runtime;

// One pointer event at canvas coordinates. Each finger is its own pointer; the mouse is one
// more (and the only one that hovers).
struct PointerEvent {
  enum class Kind { Down, Up, Move };
  Kind kind = Kind::Down;
  int pointer = 0;
  Vec2 position{};
  bool mouse = false;
  // When the input happened, in the backend's clock (0: unknown). Sounds started while the
  // event is delivered carry it to the mixer, so press-to-sound latency can be measured.
  std::uint64_t stamp = 0;
};

// Queues pointer events and delivers them between fixed steps: the topmost active widget that
// takes hits (highest drawing depth, later created on ties) receives press, release, click
// (down and up on the same widget), double click, hover, drag, drag over and drag out.
class PointerInput {
 public:
  explicit PointerInput(Runtime& runtime) : runtime_(runtime) {}

  void queue(const PointerEvent& event) { queue_.push_back(event); }
  bool has_queued() const { return !queue_.empty(); }
  // Engine: delivers every queued event in order.
  void deliver();

  // The topmost widget object that takes hits at `p`, or nullptr.
  Object* hit_test(Vec2 p) const;
  // The position of the event being delivered (for sliders).
  Vec2 event_position() const { return event_position_; }
  // The stamp of the event being delivered; 0 outside delivery.
  std::uint64_t event_stamp() const { return event_stamp_; }
  // How many pointers are down now.
  std::size_t pointers_down() const;

  double double_click_seconds = 0.35;

 private:
  struct PointerState {
    bool down = false;
    ObjectRef pressed;
    ObjectRef over;     // the widget under the pointer, for drag over and out
    ObjectRef hovered;  // the widget the mouse hovers (the pressed one while held)
    Vec2 last{};
  };
  void deliver(const PointerEvent& e);
  void on_down(PointerState& s, const PointerEvent& e);
  void on_up(PointerState& s, const PointerEvent& e);
  void on_move(PointerState& s, const PointerEvent& e);
  void move_hover(PointerState& s, Object* under);

  Runtime& runtime_;
  std::deque<PointerEvent> queue_;
  std::map<int, PointerState> pointers_;
  ObjectRef last_click_target_;
  double last_click_time_ = -1e9;
  Vec2 event_position_{};
  std::uint64_t event_stamp_ = 0;
};

}  // namespace podium
