#pragma once

#include <cstdint>

namespace podium {

class Backend;
class Runtime;

struct FramePumpOptions {
  // Without input, runtime frames run at most this often.
  std::uint64_t min_frame_ns = 1'000'000;
  // A stalled process (a debugger, a suspended laptop) resumes with one frame of this length.
  double max_frame_seconds = 0.1;
};

// Runs the runtime's frames for a backend: the one place where measured time becomes runtime
// frames, where pictures are asked for, and where a silent mixer is kept in step.
class FramePump {
 public:
  FramePump(Runtime& runtime, Backend& backend, FramePumpOptions options = {});

  struct Turn {
    bool had_input = false;
    bool ran_frame = false;
    bool drew = false;
  };
  // One turn: takes the backend's input, runs a runtime frame of the time since the last one
  // when input arrived or a frame period has passed, and draws when a picture is due. A
  // backend driven from outside calls this once per callback.
  Turn turn();
  // Turns until the backend is closed, letting it idle after turns that did nothing visible.
  void run();

  // Runs one runtime frame of exactly `seconds`, then advances the mixer by the audio frames
  // owed when no output pulls it. Simulated clocks call this directly.
  void run_frame(double seconds);

 private:
  Runtime& runtime_;
  Backend& backend_;
  // Device facts and the clock are first read on the first turn or frame, so a backend may
  // hold its pump as a member.
  void begin();

  FramePumpOptions options_;
  bool begun_ = false;
  std::uint64_t last_frame_ns_ = 0;
  double silent_frames_owed_ = 0;
};

}  // namespace podium
