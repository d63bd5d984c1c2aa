#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace podium {

// Decoded sound: interleaved samples in -1..1, held as floats or, as the game's own 16-bit
// files carry them, as 16-bit integers (s standing for s / 32768), which takes half the
// memory and no conversion at load.
struct AudioClip {
  std::string name;
  int channels = 1;
  int rate = 48000;
  std::vector<float> samples;
  // The 16-bit samples, used when samples is empty: pcm16_count of them at pcm16 in the
  // machine's byte order, in memory that pcm16_owner keeps (often the bytes of the file).
  const unsigned char* pcm16 = nullptr;
  std::size_t pcm16_count = 0;
  std::shared_ptr<const void> pcm16_owner;

  std::size_t sample_count() const { return samples.empty() ? pcm16_count : samples.size(); }
  std::int16_t pcm16_at(std::size_t index) const {
    std::int16_t value;
    std::memcpy(&value, pcm16 + 2 * index, sizeof value);
    return value;
  }
  float sample(std::size_t index) const {
    return samples.empty() ? static_cast<float>(pcm16_at(index)) / 32768.0f : samples[index];
  }
  std::size_t frames() const {
    return channels > 0 ? sample_count() / static_cast<std::size_t>(channels) : 0;
  }
  float length() const {
    return rate > 0 ? static_cast<float>(frames()) / static_cast<float>(rate) : 0;
  }
};

}  // namespace podium
