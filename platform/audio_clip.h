#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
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
  mutable const unsigned char* pcm16 = nullptr;
  std::size_t pcm16_count = 0;
  mutable std::shared_ptr<const void> pcm16_owner;
  // For 16-bit samples still in their file: gives the file's bytes, whose samples start at
  // pcm16_offset. They are read when the clip is first mixed (read_samples), so a clip that is
  // only timed, never heard, costs no more than its header.
  std::function<std::shared_ptr<const std::string>()> read_file;
  std::size_t pcm16_offset = 0;
  mutable bool unreadable = false;

  bool samples_ready() const { return !samples.empty() || pcm16 != nullptr || pcm16_count == 0; }
  // Reads samples still in their file, once; false when they cannot be read. Main thread only,
  // before the clip is handed to the audio side.
  bool read_samples() const {
    if (samples_ready()) return true;
    if (!read_file || unreadable) return false;
    std::shared_ptr<const std::string> bytes = read_file();
    if (!bytes || bytes->size() < pcm16_offset ||
        (bytes->size() - pcm16_offset) / 2 < pcm16_count) {
      unreadable = true;  // tried once: the clip stays silent
      return false;
    }
    pcm16 = reinterpret_cast<const unsigned char*>(bytes->data()) + pcm16_offset;
    pcm16_owner = std::move(bytes);
    return true;
  }

  std::size_t sample_count() const { return samples.empty() ? pcm16_count : samples.size(); }
  std::int16_t pcm16_at(std::size_t index) const {
    std::int16_t value;
    std::memcpy(&value, pcm16 + 2 * index, sizeof value);
    return value;
  }
  // Sample `index` in -1..1, reading the samples first if they are still in their file (main
  // thread only; 0 when they cannot be read).
  float sample(std::size_t index) const {
    if (!samples.empty()) return samples[index];
    if (!read_samples() || pcm16 == nullptr) return 0;
    return static_cast<float>(pcm16_at(index)) / 32768.0f;
  }
  std::size_t frames() const {
    return channels > 0 ? sample_count() / static_cast<std::size_t>(channels) : 0;
  }
  float length() const {
    return rate > 0 ? static_cast<float>(frames()) / static_cast<float>(rate) : 0;
  }
};

}  // namespace podium
