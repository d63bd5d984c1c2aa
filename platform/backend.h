#pragma once

// The contract between the runtime and a backend: what a backend gives the runtime, and what
// the runtime gives back through the frame pump (`platform/frame_pump.h`).
//
// A backend gives:
// - a clock: `now_ns`, steady nanoseconds, the time base of frames and of input stamps;
// - input: `take_input` moves what arrived since the last call into the runtime, pointer
//   events in canvas coordinates (`Runtime::pointer().queue`, see `PointerEvent`; keyboard
//   shortcuts become pointer presses too) and focus and pause changes
//   (`Runtime::notify_application_focus`, `notify_application_pause`);
// - drawing: `draw` paints the widgets it is handed, in that order, whenever `draw_due` says a
//   picture is wanted;
// - audio output: while `audio_output_open` is true, the backend's audio side pulls
//   `Runtime::mixer().render` itself (from one thread, never locking); otherwise the frame pump
//   advances the mixer silently by the frames owed, so sounds still end in time;
// - device facts: `describe_device` fills in what the device is, once, and
//   `apply_device_settings` carries out what the game asked of it (screen sleep).
//
// The runtime gives back, through the frame pump: one runtime frame per turn with the time
// since the last one (stalls capped), the widgets of active objects in drawing order, the
// mixer to render from, and the device's settings.
//
// The canvas is 1280 x 720 units, origin at the centre, y up.
//
// Two ways to drive it: a backend with a loop of its own calls `FramePump::run`, which turns
// until `closed` and lets the backend `idle` between empty turns; a backend whose host calls
// it once per displayed frame (a browser's animation frame) calls `FramePump::turn` from that
// callback. Simulated clocks run frames of a chosen length with `FramePump::run_frame`.

#include <cstdint>
#include <vector>

namespace podium {

class Runtime;
class Widget;
struct Device;

class Backend {
 public:
  static constexpr float kCanvasWidth = 1280;
  static constexpr float kCanvasHeight = 720;

  virtual ~Backend() = default;

  // Clock: steady nanoseconds.
  virtual std::uint64_t now_ns() = 0;

  // Input: queues into the runtime every event that arrived since the last call. Returns
  // true when any did, so that the frame runs at once.
  virtual bool take_input(Runtime& runtime) = 0;
  // True once the player has closed the game.
  virtual bool closed() const = 0;
  // Called when a turn neither drew nor took input (a loop may sleep briefly here).
  virtual void idle() {}

  // Called around each runtime frame (latency probes, bots at the controls).
  virtual void before_frame(Runtime& /*runtime*/) {}
  virtual void after_frame(Runtime& /*runtime*/) {}

  // Drawing: whether a picture is wanted at `now` (for instance at the display's refresh).
  virtual bool draw_due(std::uint64_t now) = 0;
  // Paints the widgets of active objects, given in drawing order (depth, then creation).
  virtual void draw(const std::vector<const Widget*>& widgets) = 0;

  // Audio output: true while the backend's audio side pulls the mixer itself.
  virtual bool audio_output_open() const = 0;

  // Device facts, filled in once when the pump is made.
  virtual void describe_device(Device& /*device*/) {}
  // Carries out the device settings the game chose; called before each picture.
  virtual void apply_device_settings(const Device& /*device*/) {}
};

}  // namespace podium
