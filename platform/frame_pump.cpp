#include "platform/frame_pump.h"

#include "platform/backend.h"
#include "platform/runtime.h"

namespace podium {

FramePump::FramePump(Runtime& runtime, Backend& backend, FramePumpOptions options)
    : runtime_(runtime), backend_(backend), options_(options) {}

void FramePump::begin() {
  if (begun_) return;
  begun_ = true;
  backend_.describe_device(runtime_.device());
  runtime_.mixer().set_silent(!backend_.audio_output_open());
  last_frame_ns_ = backend_.now_ns();
}

FramePump::Turn FramePump::turn() {
  begin();
  Turn turn;
  turn.had_input = backend_.take_input(runtime_);
  const std::uint64_t now = backend_.now_ns();
  // A clock that steps back (a host's clock, not a steady one) owes no time.
  const std::uint64_t elapsed = now > last_frame_ns_ ? now - last_frame_ns_ : 0;
  if (turn.had_input || elapsed >= options_.min_frame_ns) {
    double seconds = static_cast<double>(elapsed) / 1e9;
    if (seconds > options_.max_frame_seconds) seconds = options_.max_frame_seconds;
    last_frame_ns_ = now;
    run_frame(seconds);
    turn.ran_frame = true;
  }
  if (backend_.draw_due(now)) {
    backend_.apply_device_settings(runtime_.device());
    backend_.draw(runtime_.widgets_in_drawing_order());
    turn.drew = true;
  }
  return turn;
}

void FramePump::run() {
  while (!backend_.closed()) {
    const Turn done = turn();
    if (!done.drew && !done.had_input) backend_.idle();
  }
}

void FramePump::run_frame(double seconds) {
  begin();
  backend_.before_frame(runtime_);
  runtime_.advance_frame(static_cast<float>(seconds));
  backend_.after_frame(runtime_);
  if (backend_.audio_output_open()) return;
  // Silent: voices still have to run out in time, as they would on a device.
  silent_frames_owed_ += seconds * runtime_.mixer().output_rate();
  const int frames = static_cast<int>(silent_frames_owed_);
  silent_frames_owed_ -= frames;
  runtime_.mixer().advance(frames);
}

}  // namespace podium
