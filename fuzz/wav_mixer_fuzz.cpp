// The WAV decoder feeding the mixer: any bytes decode or are refused, decoded samples are
// finite and in -1..1, and the mixer's output is finite and within full scale.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/mixer.h"
#include "platform/wav_file.h"

namespace {

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<podium::AudioClip> clip;
  try {
    clip = std::make_shared<podium::AudioClip>(
        podium::decode_wav(std::span<const unsigned char>(data, size), "fuzz.wav"));
  } catch (const std::runtime_error&) {
    return 0;
  }
  for (float sample : clip->samples)
    if (!std::isfinite(sample) || std::abs(sample) > 1.0f) fault("a decoded sample is unusable");

  podium::Mixer mixer(48000);
  // Two voices of the clip, one loud, so that the sum and the limiter are exercised too.
  mixer.play(clip, 1.0f);
  mixer.play(clip, 4.0f);
  constexpr int kFrames = 256;
  std::vector<float> out(2 * kFrames);
  for (int block = 0; block < 4; ++block) {
    mixer.render(out.data(), kFrames, 2);
    for (float v : out)
      if (!std::isfinite(v) || std::abs(v) > 1.0f) fault("the mixer's output is unusable");
  }
  mixer.collect();
  return 0;
}
