#include "platform/audio_source.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace podium {

Mixer* AudioSource::mixer() const {
  // A source plays whether or not its object is shown (a panel may start its voice just
  // before it opens); deactivating the object stops its sounds.
  if (!object().scene() || object().destroyed()) return nullptr;
  return &runtime().mixer();
}

void AudioSource::forget_finished() const {
  const Mixer* m = object().scene() ? &runtime().mixer() : nullptr;
  std::erase_if(voices_, [&](const Voice& v) { return !m || !m->is_playing(v.id); });
}

std::uint64_t AudioSource::stamp() const {
  return stamp_ ? stamp_ : runtime().pointer().event_stamp();
}

void AudioSource::set_volume(float v) {
  volume_ = v;
  if (!object().scene()) return;
  Mixer& m = runtime().mixer();
  forget_finished();
  for (const Voice& voice : voices_) m.set_gain(voice.id, volume_ * voice.scale);
}

void AudioSource::play() {
  Mixer* m = mixer();
  if (!m) return;
  if (main_voice_) m->stop(main_voice_);
  main_voice_ = m->play(clip, volume_, stamp());
  if (main_voice_) voices_.push_back({main_voice_, 1});
}

void AudioSource::play_one_shot(std::shared_ptr<const AudioClip> one_shot, float volume_scale) {
  Mixer* m = mixer();
  if (!m) return;
  const VoiceId id = m->play(std::move(one_shot), volume_ * volume_scale, stamp());
  if (id) voices_.push_back({id, volume_scale});
}

void AudioSource::stop() {
  if (object().scene()) {
    Mixer& m = runtime().mixer();
    for (const Voice& v : voices_) m.stop(v.id);
  }
  // The mixer frees the voices once its audio side has taken the stop; the source is silent
  // from now on.
  voices_.clear();
  main_voice_ = 0;
}

bool AudioSource::is_playing() const {
  forget_finished();
  return !voices_.empty();
}

}  // namespace podium
