#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace podium {

class Object;

// One side anchor: the side lies at `relative` of the way across the target's rectangle (0 at
// its left or bottom, 1 at its right or top) plus `absolute` canvas units.
struct Anchor {
  float relative = 0;
  float absolute = 0;
};

// The base of everything drawn: a rectangle of `size` canvas units around its object's
// position (scaled with the object), a drawing depth (higher is drawn later, on top), a
// colour, and whether it takes pointer hits. A widget with an anchor target takes its
// rectangle from the target's rectangle through its four side anchors instead.
class Widget : public Component {
 public:
  static constexpr std::uint8_t kEngineKind = engine_kind::kWidget;

  int depth() const { return depth_; }
  void set_depth(int depth) { depth_ = depth; }
  Vec2 size() const { return size_; }
  void set_size(Vec2 size) { size_ = size; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool on) { raycast_target_ = on; }

  Ref<Widget> anchor_target() const { return anchor_target_; }
  void set_anchor_target(Widget* target) { anchor_target_ = Ref<Widget>(target); }
  Anchor left_anchor, right_anchor, bottom_anchor, top_anchor;

  // The widget's rectangle on the canvas.
  Rect rect() const;

 private:
  int depth_ = 0;
  Vec2 size_{100, 100};
  Color color_{};
  bool raycast_target_ = false;
  Ref<Widget> anchor_target_;
};

}  // namespace podium
