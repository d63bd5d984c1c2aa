#include "tools/render_sounds/range_extending_renderer.hpp"

#include <stdexcept>
#include <utility>

#include "tools/render_sounds/signal_shaping.hpp"

namespace podium::render_sounds {

Phrase shifted_down(const Phrase& phrase, int octaves) {
  Phrase shifted = phrase;
  const double stretch = 1 << octaves;
  for (Note& n : shifted.notes) {
    n.key -= 12 * octaves;
    n.start *= stretch;
    n.length *= stretch;
  }
  for (Bend& b : shifted.bends) b.time *= stretch;
  shifted.render_length *= stretch;
  return shifted;
}

RangeExtendingRenderer::RangeExtendingRenderer(std::filesystem::path soundfont, int sample_rate,
                                               SynthesiserLock& lock)
    : soundfont_(std::move(soundfont)),
      sample_rate_(sample_rate),
      lock_(lock),
      cache_keeper_(soundfont_, sample_rate, lock) {}

std::vector<float> RangeExtendingRenderer::render(const Phrase& phrase) {
  for (int octaves = 0; octaves <= kMaxOctaveShift; ++octaves) {
    // A fresh synthesiser per phrase: one that has played before starts its voices from a
    // slightly different state, and the files would then depend on the order of rendering.
    FluidRenderer renderer(soundfont_, sample_rate_ >> octaves, lock_);
    std::vector<float> audio = renderer.render(shifted_down(phrase, octaves));
    if (peak(audio) > 0.0f) {
      last_shift_ = octaves;
      return audio;
    }
  }
  throw std::runtime_error("the phrase renders silent even " + std::to_string(kMaxOctaveShift) +
                           " octaves lower");
}

}  // namespace podium::render_sounds
