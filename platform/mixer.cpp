#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace podium {

namespace {

// A gain the audio side can use: finite and not negative.
float usable_gain(float gain) {
  return std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f;
}

}  // namespace

VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, float gain, std::uint64_t stamp) {
  gain = usable_gain(gain);
  if (!clip || clip->frames() == 0) return 0;
  if (!silent_ && !clip->read_samples()) return 0;
  for (int slot = 0; slot < kMaxVoices; ++slot) {
    MainSlot& m = main_[static_cast<std::size_t>(slot)];
    if (m.id != 0) continue;
    const VoiceId id = next_id_++;
    if (!to_audio_.push({Command::Start, slot, id, clip.get(), gain, stamp})) return 0;
    m.id = id;
    if (on_voice_started) on_voice_started(*clip, gain);
    m.clip = std::move(clip);
    return id;
  }
  return 0;
}

void Mixer::set_gain(VoiceId id, float gain) {
  gain = usable_gain(gain);
  for (int slot = 0; slot < kMaxVoices; ++slot)
    if (id != 0 && main_[static_cast<std::size_t>(slot)].id == id)
      to_audio_.push({Command::Gain, slot, id, nullptr, gain, 0});
}

void Mixer::stop(VoiceId id) {
  for (int slot = 0; slot < kMaxVoices; ++slot)
    if (id != 0 && main_[static_cast<std::size_t>(slot)].id == id)
      to_audio_.push({Command::Stop, slot, id, nullptr, 0, 0});
}

bool Mixer::is_playing(VoiceId id) const {
  if (id == 0) return false;
  return std::any_of(main_.begin(), main_.end(), [&](const MainSlot& m) { return m.id == id; });
}

std::size_t Mixer::playing_count() const {
  return static_cast<std::size_t>(
      std::count_if(main_.begin(), main_.end(), [](const MainSlot& m) { return m.id != 0; }));
}

void Mixer::collect() {
  while (auto report = from_audio_.pop()) {
    if (!report->finished) {
      if (on_first_mix) on_first_mix(report->stamp, report->mix_stamp);
      continue;
    }
    MainSlot& m = main_[static_cast<std::size_t>(report->slot)];
    if (m.id == report->id) {
      m.id = 0;
      m.clip.reset();
    }
  }
}

void Mixer::take_messages() {
  while (auto msg = to_audio_.pop()) {
    AudioSlot& a = audio_[static_cast<std::size_t>(msg->slot)];
    switch (msg->command) {
      case Command::Start:
        a = {msg->id, msg->clip, 0.0, msg->gain, false, msg->stamp};
        audio_slots_in_use_ = std::max(audio_slots_in_use_, msg->slot + 1);
        break;
      case Command::Gain:
        if (a.id == msg->id) a.gain = msg->gain;
        break;
      case Command::Stop:
        if (a.id == msg->id && a.clip) {
          a.clip = nullptr;
          from_audio_.push({msg->slot, a.id, true, 0, 0});
        }
        break;
    }
  }
}

template <class SampleAt>
void Mixer::add_voice(SampleAt&& sample_at, const AudioSlot& a, double step,
                      std::size_t clip_frames, float* out, int frames, int channels) {
  const auto in_channels = static_cast<std::size_t>(a.clip->channels);
  for (int f = 0; f < frames; ++f) {
    const double pos = a.position + step * f;
    const auto index = static_cast<std::size_t>(pos);
    if (index >= clip_frames) break;
    const std::size_t next = std::min(index + 1, clip_frames - 1);
    const auto t = static_cast<float>(pos - static_cast<double>(index));
    for (int c = 0; c < channels; ++c) {
      const std::size_t ic = std::min(static_cast<std::size_t>(c), in_channels - 1);
      const float s0 = sample_at(index * in_channels + ic);
      const float s1 = sample_at(next * in_channels + ic);
      out[f * channels + c] += (s0 + (s1 - s0) * t) * a.gain;
    }
  }
}

template <class Sink>
void Mixer::mix(int frames, Sink&& sink, std::uint64_t mix_stamp) {
  take_messages();
  for (int slot = 0; slot < audio_slots_in_use_; ++slot) {
    AudioSlot& a = audio_[static_cast<std::size_t>(slot)];
    if (!a.clip) continue;
    if (!a.mixed_once) {
      a.mixed_once = true;
      from_audio_.push({slot, a.id, false, a.stamp, mix_stamp});
    }
    const double step = static_cast<double>(a.clip->rate) / output_rate_;
    const std::size_t clip_frames = a.clip->frames();
    sink(a, step, clip_frames);
    a.position += step * frames;
    if (a.position >= static_cast<double>(clip_frames)) {
      a.clip = nullptr;
      from_audio_.push({slot, a.id, true, 0, 0});
    }
  }
  while (audio_slots_in_use_ > 0 && !audio_[static_cast<std::size_t>(audio_slots_in_use_ - 1)].clip)
    --audio_slots_in_use_;
}

void Mixer::render(float* out, int frames, int channels, std::uint64_t mix_stamp) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
  mix(
      frames,
      [&](const AudioSlot& a, double step, std::size_t clip_frames) {
        const AudioClip& clip = *a.clip;
        if (!clip.samples_ready()) return;  // started while silent: never read
        if (clip.samples.empty()) {
          add_voice([&](std::size_t k) { return static_cast<float>(clip.pcm16_at(k)) / 32768.0f; },
                    a, step, clip_frames, out, frames, channels);
        } else {
          const float* in = clip.samples.data();
          add_voice([in](std::size_t k) { return in[k]; }, a, step, clip_frames, out, frames,
                    channels);
        }
      },
      mix_stamp);
  // Many voices at once must not wrap around: above a knee, bend the level smoothly towards
  // full scale. The curve meets the straight line with the same slope and keeps rising, so a
  // louder mix is never quieter. Whatever a clip made in code holds, the output is finite: a
  // NaN is silence, an infinity full scale.
  constexpr float kKnee = 0.8f;
  for (int k = 0; k < frames * channels; ++k) {
    const float v = std::isnan(out[k]) ? 0.0f : out[k];
    out[k] = v;
    const float a = std::abs(v);
    if (a > kKnee)
      out[k] = std::copysign(kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee)), v);
  }
}

void Mixer::advance(int frames) {
  mix(
      frames, [](const AudioSlot&, double, std::size_t) {}, 0);
}

}  // namespace podium
