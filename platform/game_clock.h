#pragma once

#include <cstdint>

namespace podium {

// Game time. Fixed steps are 1/50 s of scaled time; a time scale of 0 stops them and stops
// scaled time, while frames go on.
class GameClock {
 public:
  static constexpr float kFixedStep = 0.02f;

  float time_scale() const { return time_scale_; }
  void set_time_scale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }

  // The scaled step time: the fixed step inside a fixed step, else the frame's scaled time.
  float delta_time() const { return in_fixed_step_ ? kFixedStep : frame_delta_ * time_scale_; }
  float unscaled_delta_time() const { return frame_delta_; }
  double time() const { return time_; }
  double unscaled_time() const { return unscaled_time_; }
  std::uint64_t frame_count() const { return frames_; }
  std::uint64_t fixed_step_count() const { return fixed_steps_; }

 private:
  friend class Runtime;
  float time_scale_ = 1;
  float frame_delta_ = 0;
  double time_ = 0;
  double unscaled_time_ = 0;
  double accumulator_ = 0;
  bool in_fixed_step_ = false;
  std::uint64_t frames_ = 0;
  std::uint64_t fixed_steps_ = 0;
};

}  // namespace podium
