// The mixer and its queues with a real audio thread beside the main thread, as on a device.
// Built into a program of its own so that the `tsan` preset can run it under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "platform/mixer.h"
#include "platform/spsc_queue.h"

namespace podium {
namespace {

using Clock = std::chrono::steady_clock;
// Only a guard against a hang: every wait here ends long before it on any machine.
constexpr auto kPatience = std::chrono::seconds(60);

TEST(SpscQueueThreads, EveryValueArrivesOnceAndInOrderThroughAFullQueue) {
  SpscQueue<std::uint64_t, 8> queue;  // small, so the producer keeps meeting a full queue
  constexpr std::uint64_t kCount = 200'000;
  std::thread producer([&] {
    for (std::uint64_t v = 1; v <= kCount; ++v)
      while (!queue.push(v)) std::this_thread::yield();
  });
  std::uint64_t expected = 1;
  const auto give_up = Clock::now() + kPatience;
  while (expected <= kCount && Clock::now() < give_up) {
    if (const auto v = queue.pop()) {
      ASSERT_EQ(*v, expected);
      ++expected;
    } else {
      std::this_thread::yield();
    }
  }
  producer.join();
  EXPECT_EQ(expected, kCount + 1);
  EXPECT_FALSE(queue.pop().has_value());
}

std::shared_ptr<const AudioClip> clip_of_frames(std::size_t frames, float level) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(frames, level);
  return clip;
}

// The audio side: renders blocks like a device callback until told to stop.
class AudioThread {
 public:
  explicit AudioThread(Mixer& mixer)
      : thread_([this, &mixer] {
          std::vector<float> block(2 * 64);
          std::uint64_t mix_stamp = 0;
          while (!stop_.load(std::memory_order_acquire)) {
            mixer.render(block.data(), 64, 2, ++mix_stamp);
            for (const float v : block)
              if (!std::isfinite(v) || std::abs(v) > 1) bad_output_.store(true);
            blocks_.fetch_add(1, std::memory_order_release);
          }
        }) {}
  ~AudioThread() {
    stop_.store(true, std::memory_order_release);
    thread_.join();
  }
  std::uint64_t blocks() const { return blocks_.load(std::memory_order_acquire); }
  bool bad_output() const { return bad_output_.load(); }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> bad_output_{false};
  std::atomic<std::uint64_t> blocks_{0};
  std::thread thread_;  // last: it starts once the rest is ready
};

// Starts, re-gains and stops voices while the audio thread mixes them: every voice retires,
// its clip is let go, and each first mix is reported once with the stamp it was started with.
TEST(MixerThreads, VoicesStartedGainedAndStoppedFromTheMainThreadAllRetire) {
  Mixer mixer;
  std::set<std::uint64_t> first_mixes;
  bool repeated = false;
  mixer.on_first_mix = [&](std::uint64_t stamp, std::uint64_t mix_stamp) {
    repeated |= !first_mixes.insert(stamp).second;
    EXPECT_GT(mix_stamp, 0u);
  };
  std::vector<std::weak_ptr<const AudioClip>> clips;
  std::set<std::uint64_t> started;
  {
    AudioThread audio(mixer);
    const auto give_up = Clock::now() + kPatience;
    std::uint64_t stamp = 0;
    for (int round = 0; round < 400 && Clock::now() < give_up; ++round) {
      std::vector<VoiceId> voices;
      for (int k = 0; k < 6; ++k) {
        auto clip = clip_of_frames(static_cast<std::size_t>(50 + 40 * k), 0.05f);
        clips.push_back(clip);
        if (const VoiceId id = mixer.play(std::move(clip), 1, ++stamp)) {
          voices.push_back(id);
          started.insert(stamp);
        }
      }
      for (std::size_t k = 0; k < voices.size(); ++k) {
        if (k % 3 == 0) mixer.set_gain(voices[k], 0.5f);
        if (k % 3 == 1) mixer.stop(voices[k]);
      }
      mixer.collect();
      if (round % 16 == 0) std::this_thread::yield();
    }
    // Let the audio side run every voice out.
    while (mixer.playing_count() > 0 && Clock::now() < give_up) {
      mixer.collect();
      std::this_thread::yield();
    }
    EXPECT_GT(audio.blocks(), 0u);
    EXPECT_FALSE(audio.bad_output());
  }
  mixer.collect();
  EXPECT_EQ(mixer.playing_count(), 0u);
  EXPECT_FALSE(repeated) << "a first mix was reported twice";
  for (const std::uint64_t stamp : first_mixes) EXPECT_TRUE(started.contains(stamp)) << stamp;
  EXPECT_FALSE(first_mixes.empty());
  for (const auto& clip : clips) EXPECT_TRUE(clip.expired()) << "the mixer still holds a clip";
}

}  // namespace
}  // namespace podium
