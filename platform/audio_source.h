#pragma once

#include <memory>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/component.h"
#include "platform/mixer.h"

namespace podium {

// Plays clips through the runtime's mixer, also while its object is inactive; deactivation
// stops them. `play` restarts the source's own clip; one-shots
// add sounds that run to their end. The source is playing while any of its sounds plays.
class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  // A copy plays nothing of the original's.
  AudioSource(const AudioSource& o) : Cloneable(o), clip(o.clip), volume_(o.volume_) {}

  std::shared_ptr<const AudioClip> clip;

  float volume() const { return volume_; }
  void set_volume(float v);

  void play();
  void play_one_shot(std::shared_ptr<const AudioClip> one_shot, float volume_scale = 1);
  void stop();
  bool is_playing() const;

  // An opaque time passed to the mixer with each sound this source starts from now on, so
  // that latency can be measured from the input that caused it. Without one, sounds started
  // while a pointer event is delivered carry that event's stamp.
  void set_stamp(std::uint64_t stamp) { stamp_ = stamp; }

  void on_deactivate() override { stop(); }

 private:
  struct Voice {
    VoiceId id;
    float scale;
  };
  Mixer* mixer() const;
  // The source's own stamp, else that of the input being delivered.
  std::uint64_t stamp() const;
  void forget_finished() const;

  float volume_ = 1;
  VoiceId main_voice_ = 0;
  mutable std::vector<Voice> voices_;
  std::uint64_t stamp_ = 0;
};

}  // namespace podium
