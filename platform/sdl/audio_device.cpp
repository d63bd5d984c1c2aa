#include "platform/sdl/audio_device.h"

#include "platform/log.h"
#include "platform/mixer.h"
#include "platform/sdl/latency_probe.h"

namespace podium::sdl {

AudioDevice::AudioDevice(Mixer& mixer, Log& log, int buffer_frames) : mixer_(mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.write(std::string("audio: no audio device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = mixer.output_rate();
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = static_cast<Uint16>(buffer_frames);
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    log.write(std::string("audio: no audio device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  rate_ = have.freq;
  buffer_frames_ = have.samples;
  if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::callback(void* userdata, Uint8* stream, int length) {
  auto* self = static_cast<AudioDevice*>(userdata);
  const int frames = length / static_cast<int>(sizeof(float) * kChannels);
  self->mixer_.render(reinterpret_cast<float*>(stream), frames, kChannels, steady_ns());
  self->frames_rendered_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace podium::sdl
