#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_pump.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/runtime.h"

namespace podium {

// The backend for tests, bots and benchmarks: a simulated clock at a chosen frame rate,
// scripted pointer input, no drawing, and the mixer advanced in step with simulated time so
// that sounds end when they would on a device.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Runtime& runtime, int frames_per_second = 50);

  Runtime& runtime() { return runtime_; }
  float frame_seconds() const { return 1.0f / static_cast<float>(fps_); }
  double simulated_seconds() const { return simulated_; }

  void run_frame();
  void run_frames(int count);
  void run_seconds(double seconds);

  // Scripted input: queued now, delivered in the next frame.
  void pointer_down(Vec2 position, int pointer = 0);
  void pointer_up(Vec2 position, int pointer = 0);
  void pointer_move(Vec2 position, int pointer = 0);
  // Down, one frame, up, one frame.
  void tap(Vec2 position, int pointer = 0);
  // The centre of the object's widget rectangle (its position when it has no widget).
  static Vec2 centre_of(const Object& object);
  void tap(const Object& object, int pointer = 0) { tap(centre_of(object), pointer); }

  // The contract: the simulated clock; input is queued by the calls above; nothing is drawn
  // and no output pulls the mixer, so the pump advances it with simulated time.
  std::uint64_t now_ns() override { return static_cast<std::uint64_t>(simulated_ * 1e9); }
  bool take_input(Runtime& /*runtime*/) override { return false; }
  bool closed() const override { return false; }
  bool draw_due(std::uint64_t /*now*/) override { return false; }
  void draw(const std::vector<const Widget*>& /*widgets*/) override {}
  bool audio_output_open() const override { return false; }

 private:
  Runtime& runtime_;
  int fps_;
  double simulated_ = 0;
  FramePump pump_{runtime_, *this};
};

}  // namespace podium
