#pragma once

// The sound output: a Web Audio graph whose script node pulls mixed blocks of a short buffer
// from the engine mixer on the page's one thread. Browsers start audio only after a gesture,
// so the context is resumed by the first touch, click or key; until then the output is closed
// and the frame pump keeps the mixer in step silently.

#include <vector>

namespace podium {
class Mixer;
}

namespace podium::web {

class WebAudio {
 public:
  static constexpr int kChannels = 2;
  // Frames per block the script node asks for: 256 at 48 kHz is 5.3 ms.
  static constexpr int kBufferFrames = 256;

  explicit WebAudio(Mixer& mixer);
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // True while the browser is running the context (after the first gesture).
  bool is_open() const;
  // Called by the script node: mixes `frames` frames into the block buffer and returns it.
  float* render(int frames);

 private:
  Mixer& mixer_;
  std::vector<float> block_;
  unsigned long long mixed_frames_ = 0;
};

}  // namespace podium::web
