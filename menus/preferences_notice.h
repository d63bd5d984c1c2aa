#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace podium {

// Shows its notice (an object under it, inactive at first) while the player's preferences are
// not reaching their file: the file was refused or the last save failed. The reason is in the
// log; the notice only tells the player that progress is not being kept.
class PreferencesNotice : public Cloneable<PreferencesNotice> {
 public:
  static constexpr const char* kText = "Progress cannot be saved right now";

  ObjectRef notice;

  void on_frame() override;
};

}  // namespace podium
