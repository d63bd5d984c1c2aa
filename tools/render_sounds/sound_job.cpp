#include "tools/render_sounds/sound_job.hpp"

#include <cmath>

namespace podium::render_sounds {

ShapedSound shape_sound(std::span<const float> rendered, const Shaping& shaping, int sample_rate) {
  auto frames = [sample_rate](double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * sample_rate));
  };
  ShapedSound shaped;
  shaped.samples = trim_leading_silence(rendered, shaping.trim_threshold);
  cut_with_fade_out(shaped.samples, frames(shaping.length), frames(shaping.fade_out));
  fade_in(shaped.samples, frames(shaping.fade_in));
  shaped.normalised = normalise(shaped.samples, shaping.loudness);
  return shaped;
}

}  // namespace podium::render_sounds
