#pragma once

#include <string>
#include <vector>

namespace podium {

// Decoded sound: interleaved float samples in -1..1.
struct AudioClip {
  std::string name;
  int channels = 1;
  int rate = 48000;
  std::vector<float> samples;

  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  float length() const {
    return rate > 0 ? static_cast<float>(frames()) / static_cast<float>(rate) : 0;
  }
};

}  // namespace podium
