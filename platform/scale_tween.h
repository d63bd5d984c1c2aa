#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace podium {

// Moves its object's local scale between two scales: forward goes towards `to`, reverse
// towards `from`, over `duration` seconds of scaled time, from wherever it stands.
class ScaleTween : public Cloneable<ScaleTween> {
 public:
  static constexpr std::uint8_t kEngineKind = engine_kind::kTween;

  Vec3 from{1, 1, 1};
  Vec3 to{1.2f, 1.2f, 1.2f};
  float duration = 0.2f;

  void play_forward() { direction_ = 1; }
  void play_reverse() { direction_ = -1; }
  int direction() const { return direction_; }
  float progress() const { return progress_; }  // 0 at `from`, 1 at `to`

  // Engine: one animation step.
  void advance(float dt);

 private:
  int direction_ = 0;
  float progress_ = 0;
};

}  // namespace podium
