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

RangeExtendingRenderer::RangeExtendingRenderer(std::filesystem::path soundfont, int sample_rate)
    : soundfont_(std::move(soundfont)), sample_rate_(sample_rate) {}

FluidRenderer& RangeExtendingRenderer::renderer_at(int sample_rate) {
  auto it = renderers_.find(sample_rate);
  if (it == renderers_.end()) {
    it = renderers_.try_emplace(sample_rate, soundfont_, sample_rate).first;
  }
  return it->second;
}

std::vector<float> RangeExtendingRenderer::render(const Phrase& phrase) {
  for (int octaves = 0; octaves <= kMaxOctaveShift; ++octaves) {
    std::vector<float> audio =
        renderer_at(sample_rate_ >> octaves).render(shifted_down(phrase, octaves));
    if (peak(audio) > 0.0f) {
      last_shift_ = octaves;
      return audio;
    }
  }
  throw std::runtime_error("the phrase renders silent even " + std::to_string(kMaxOctaveShift) +
                           " octaves lower");
}

}  // namespace podium::render_sounds
