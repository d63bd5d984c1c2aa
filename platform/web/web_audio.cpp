#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/mixer.h"

// clang-format off
EM_JS(void, podium_js_open_audio, (podium::web::WebAudio* output, int rate, int frames), {
  Podium.openAudio(rate, frames, (count) => Module._podium_web_render(output, count));
});
EM_JS(int, podium_js_audio_running, (), { return Podium.audioRunning() ? 1 : 0; });
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE float* podium_web_render(podium::web::WebAudio* output,
                                                         int frames) {
  return output->render(frames);
}

namespace podium::web {

WebAudio::WebAudio(Mixer& mixer) : mixer_(mixer) {
  block_.resize(static_cast<std::size_t>(kBufferFrames * 16 * kChannels));
  podium_js_open_audio(this, mixer.output_rate(), kBufferFrames);
}

bool WebAudio::is_open() const {
  return podium_js_audio_running() != 0;
}

float* WebAudio::render(int frames) {
  frames = std::clamp(frames, 0, static_cast<int>(block_.size()) / kChannels);
  mixer_.render(block_.data(), frames, kChannels, mixed_frames_);
  mixed_frames_ += static_cast<unsigned long long>(frames);
  return block_.data();
}

}  // namespace podium::web
