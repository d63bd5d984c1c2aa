#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio_clip.h"
#include "platform/spsc_queue.h"

namespace podium {

using VoiceId = std::uint64_t;

// The software mixer. The main thread starts, re-gains and stops voices; the audio thread (or
// the headless backend, in step with simulated time) pulls mixed blocks. The two sides share
// only lock-free queues: the audio side never locks, allocates or frees.
class Mixer {
 public:
  static constexpr int kMaxVoices = 64;

  explicit Mixer(int output_rate = 48000) : output_rate_(output_rate) {}
  int output_rate() const { return output_rate_; }
  // A silent mixer is only advanced, never rendered (no device): clips whose samples are still
  // in their file are not read. Set before the first sound.
  void set_silent(bool silent) { silent_ = silent; }
  bool silent() const { return silent_; }

  // Main thread. `stamp` is an opaque time (for example of the input event that caused the
  // sound) handed back to the mix observer when the voice's first sample is mixed.
  // Returns 0 when every voice is busy or the clip is empty.
  VoiceId play(std::shared_ptr<const AudioClip> clip, float gain, std::uint64_t stamp = 0);
  void set_gain(VoiceId id, float gain);
  void stop(VoiceId id);
  bool is_playing(VoiceId id) const;
  std::size_t playing_count() const;
  // Takes back finished voices (releasing their clips) and reports first-mix stamps.
  void collect();
  // Called from collect() with (stamp, mix stamp) of each voice that started sounding, where
  // the mix stamp is what the audio side passed to render().
  std::function<void(std::uint64_t, std::uint64_t)> on_first_mix;
  // Main thread: called with the clip and gain of every voice play() starts.
  std::function<void(const AudioClip&, float)> on_voice_started;

  // Audio side. Overwrites `out` with `frames` frames of `channels` interleaved channels.
  void render(float* out, int frames, int channels, std::uint64_t mix_stamp = 0);
  // Advances every voice by `frames` without producing output.
  void advance(int frames);

 private:
  enum class Command : std::uint8_t { Start, Gain, Stop };
  struct Message {
    Command command = Command::Start;
    int slot = 0;
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    float gain = 1;
    std::uint64_t stamp = 0;
  };
  struct Report {
    int slot = 0;
    VoiceId id = 0;
    bool finished = false;  // else: first sample mixed
    std::uint64_t stamp = 0;
    std::uint64_t mix_stamp = 0;
  };
  struct MainSlot {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
  };
  struct AudioSlot {
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    double position = 0;
    float gain = 1;
    bool mixed_once = false;
    std::uint64_t stamp = 0;
  };

  void take_messages();
  template <class Sink>
  void mix(int frames, Sink&& sink, std::uint64_t mix_stamp);
  // Adds one voice's next `frames` frames to out, sample_at(k) giving the clip's sample k.
  template <class SampleAt>
  static void add_voice(SampleAt&& sample_at, const AudioSlot& a, double step,
                        std::size_t clip_frames, float* out, int frames, int channels);

  int output_rate_;
  bool silent_ = false;
  VoiceId next_id_ = 1;
  std::array<MainSlot, kMaxVoices> main_{};
  std::array<AudioSlot, kMaxVoices> audio_{};
  // The audio side's: one past the highest slot that may hold a voice (the main side fills the
  // lowest free slots), so mixing looks no further.
  int audio_slots_in_use_ = 0;
  SpscQueue<Message, 512> to_audio_;
  SpscQueue<Report, 1024> from_audio_;
};

}  // namespace podium
