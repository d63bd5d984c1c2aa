#pragma once

// The sound output: an SDL audio device whose callback pulls mixed blocks from the engine
// mixer. The callback only renders (the mixer is lock-free and allocation-free there).

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace podium {
class Mixer;
class Log;
}  // namespace podium

namespace podium::sdl {

class AudioDevice {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kDefaultBufferFrames = 128;

  // Opens the default output at the mixer's rate, stereo float, with a buffer of
  // `buffer_frames`, and starts it. Without a device the game runs silent and says so once
  // in the log.
  AudioDevice(Mixer& mixer, Log& log, int buffer_frames = kDefaultBufferFrames);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool is_open() const { return device_ != 0; }
  int rate() const { return rate_; }
  int buffer_frames() const { return buffer_frames_; }
  const std::string& driver() const { return driver_; }
  std::uint64_t frames_rendered() const { return frames_rendered_.load(std::memory_order_relaxed); }

 private:
  static void callback(void* userdata, Uint8* stream, int length);

  Mixer& mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  int rate_ = 0;
  int buffer_frames_ = 0;
  std::string driver_;
  std::atomic<std::uint64_t> frames_rendered_{0};
};

}  // namespace podium::sdl
