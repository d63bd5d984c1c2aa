#pragma once

// A made-up melody that looks like the shipped ones, for measuring the parser and the check.

#include <cstdint>
#include <random>
#include <string>

namespace podium {

// A melody of about `notes` notes at 480 ticks per beat: groups of one to three notes,
// each group's ends written before the next group starts, a quarter of them as
// zero-velocity starts.
inline std::string realistic(std::int64_t notes) {
  std::mt19937 random(42);
  std::string text = "480 1 120 4\n";
  std::int64_t tick = 0;
  std::int64_t written = 0;
  static const int kLengths[] = {120, 240, 240, 480, 480, 960};
  while (written < notes) {
    const int size = random() % 6 == 0 ? 1 + static_cast<int>(random() % 3) : 1;
    const int root = 48 + static_cast<int>(random() % 36);
    const int length = kLengths[random() % 6];
    const int velocity = 40 + static_cast<int>(random() % 80);
    for (int k = 0; k < size; ++k) {
      text += std::to_string(tick) + " On ch=1 n=" + std::to_string(root + 4 * k) +
              " v=" + std::to_string(velocity) + "\n";
    }
    tick += length;
    for (int k = 0; k < size; ++k) {
      if (random() % 4 == 0) {
        text += std::to_string(tick) + " On ch=1 n=" + std::to_string(root + 4 * k) + " v=0\n";
      } else {
        text += std::to_string(tick) + " Off ch=1 n=" + std::to_string(root + 4 * k) + " v=0\n";
      }
    }
    written += size;
  }
  return text;
}

// A realistic melody of about `bytes` bytes, cut after a whole line.
inline std::string realistic_of_size(std::int64_t bytes) {
  std::string text = realistic(bytes / 40 + 16);
  text.resize(text.rfind('\n', static_cast<std::size_t>(bytes)) + 1);
  return text;
}

}  // namespace podium
