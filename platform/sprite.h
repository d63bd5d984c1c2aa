#pragma once

#include <string>

#include "platform/widget.h"

namespace podium {

// A picture by sprite name, optionally cut to a fill amount (from the left) or drawn as a
// plain dimming layer.
class Sprite : public Cloneable<Sprite, Widget> {
 public:
  const std::string& sprite_name() const { return sprite_name_; }
  void set_sprite_name(std::string name) { sprite_name_ = std::move(name); }

  // Always within 0..1: every write is clamped (a negative value is stored as 0).
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float amount);

  // A blur layer: drawn as a dimmed, softened copy of what lies under it.
  bool blur() const { return blur_; }
  void set_blur(bool on) { blur_ = on; }

 private:
  std::string sprite_name_;
  float fill_amount_ = 1;
  bool blur_ = false;
};

}  // namespace podium
