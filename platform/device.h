#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace podium {

// Facts and settings of the device the game runs on. The backend reads the settings.
struct Device {
  std::string model = "Desktop";
  bool run_in_background = false;
  // Seconds of inactivity before the screen sleeps; kNeverSleep keeps it on.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleep = -2;
  int sleep_timeout = kSystemSleep;
};

// Uniform random integers, seedable for reproducible runs.
class Random {
 public:
  explicit Random(std::uint32_t seed = std::random_device{}()) : engine_(seed) {}
  void seed(std::uint32_t s) { engine_.seed(s); }
  // A uniform integer in [low, high); `low` when the range is empty.
  int range(int low, int high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high - 1)(engine_);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace podium
