#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "tools/render_sounds/phrase.hpp"
#include "tools/render_sounds/signal_shaping.hpp"

namespace podium::render_sounds {

// What happens to the synthesiser's output before it is written.
struct Shaping {
  double length = 2.0;            // seconds kept after the leading silence
  double fade_in = 0.0005;        // seconds of ramp at the start: an abrupt attack would click
  double fade_out = 0.1;          // seconds of fade at the end of what is kept
  float trim_threshold = 0.003f;  // leading samples below this share of the peak are dropped
  LoudnessTarget loudness;
};

// One file to render: `path` is relative to the output folder, without ".wav".
struct SoundJob {
  std::string path;
  std::string group;  // for the summary: "piano", "organ", "voices", ...
  Phrase phrase;
  Shaping shaping;
};

struct ShapedSound {
  std::vector<float> samples;
  NormaliseResult normalised;
};

// Trims, cuts, fades and normalises a rendered phrase.
ShapedSound shape_sound(std::span<const float> rendered, const Shaping& shaping, int sample_rate);

}  // namespace podium::render_sounds
