#include "platform/web/sound_bank.h"

#include <emscripten.h>

#include <sstream>

#include "platform/resources.h"

// clang-format off
EM_JS(void, podium_js_fetch_pack, (podium::web::SoundBank* bank, const char* pack), {
  Podium.fetchPack(UTF8ToString(pack), (path, channels, rate, samples, frames) => {
    const name = Podium.newString(path);
    Module._podium_web_clip_loaded(bank, name, channels, rate, samples, frames);
    _free(name);
  });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void podium_web_clip_loaded(podium::web::SoundBank* bank,
                                                            const char* path, int channels,
                                                            int rate, const float* samples,
                                                            int frames) {
  bank->deliver(path, channels, rate, samples, frames > 0 ? static_cast<std::size_t>(frames) : 0);
}

namespace podium::web {

SoundBank::SoundBank(Resources& resources, const std::string& index) {
  std::istringstream lines(index);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string pack = line.substr(0, tab);
    const std::string path = line.substr(tab + 1);
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    clips_[path] = clip;
    packs_[pack].clips.push_back(clip);
    resources.register_audio(path, clip);
  }
}

void SoundBank::request_held_packs() {
  for (auto& [name, pack] : packs_) {
    if (pack.requested) continue;
    // Held by the bank, its pack and the loader: any more is the game holding it.
    for (const auto& clip : pack.clips) {
      if (clip.use_count() <= 3) continue;
      pack.requested = true;
      podium_js_fetch_pack(this, name.c_str());
      break;
    }
  }
}

void SoundBank::deliver(const std::string& path, int channels, int rate, const float* samples,
                        std::size_t frames) {
  auto it = clips_.find(path);
  if (it == clips_.end() || channels <= 0 || rate <= 0 || !samples) return;
  AudioClip& clip = *it->second;
  if (clip.samples.empty()) ++loaded_;
  clip.channels = channels;
  clip.rate = rate;
  clip.samples.assign(samples, samples + frames * static_cast<std::size_t>(channels));
}

}  // namespace podium::web
