#include "tools/render_sounds/phrase_building.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace podium::render_sounds {
namespace {

// Pitch-wheel updates every 10 ms sound continuous.
constexpr double kBendStep = 0.01;

}  // namespace

void add_chord(Phrase& phrase, double start, double length, int channel,
               std::initializer_list<int> keys, int velocity) {
  for (int key : keys) phrase.notes.push_back({start, length, channel, key, velocity});
}

void add_run(Phrase& phrase, double start, double step, double length, int channel,
             std::initializer_list<int> keys, int velocity) {
  double t = start;
  for (int key : keys) {
    phrase.notes.push_back({t, length, channel, key, velocity});
    t += step;
  }
}

void add_slide(Phrase& phrase, int channel, double start, double end, double from, double to) {
  const int steps = std::max(1, static_cast<int>(std::lround((end - start) / kBendStep)));
  for (int i = 0; i <= steps; ++i) {
    const double x = static_cast<double>(i) / steps;
    phrase.bends.push_back({start + x * (end - start), channel, from + x * (to - from)});
  }
}

void add_vibrato(Phrase& phrase, int channel, double start, double end, double depth, double rate) {
  const int steps = std::max(1, static_cast<int>(std::lround((end - start) / kBendStep)));
  for (int i = 0; i <= steps; ++i) {
    const double t = start + (end - start) * i / steps;
    const double wobble = std::sin(2.0 * std::numbers::pi * rate * (t - start));
    phrase.bends.push_back({t, channel, i == steps ? 0.0 : depth * wobble});
  }
}

}  // namespace podium::render_sounds
