#include "platform/sdl/latency_probe.h"

#include <gtest/gtest.h>

#include "platform/mixer.h"

namespace podium::sdl {
namespace {

constexpr std::uint64_t kMs = 1'000'000;

TEST(Samples, QuantilesByNearestRank) {
  Samples s;
  EXPECT_EQ(s.median(), 0);
  for (int v : {9, 1, 5, 3, 7, 2, 8, 4, 6, 10}) s.add(v);
  EXPECT_EQ(s.median(), 5);
  EXPECT_EQ(s.quantile(0.99), 10);
  EXPECT_EQ(s.quantile(0), 1);
  EXPECT_EQ(s.quantile(0.9), 9);
}

TEST(LatencyProbe, StampedSoundsGiveTheirOwnLatency) {
  LatencyProbe probe;
  probe.on_first_mix(100 * kMs, 103 * kMs);
  probe.on_first_mix(200 * kMs, 201 * kMs);
  probe.on_first_mix(300 * kMs, 0);  // not mixed by a device: no figure
  ASSERT_EQ(probe.press_to_mix_ms.count(), 2u);
  EXPECT_DOUBLE_EQ(probe.press_to_mix_ms.quantile(1), 3);
}

TEST(LatencyProbe, UnstampedSoundIsMatchedOnceToTheLatestPress) {
  LatencyProbe probe;
  probe.on_first_mix(0, 50 * kMs);  // no press yet
  probe.set_current_input(100 * kMs);
  probe.set_current_input(0);
  probe.on_first_mix(0, 104 * kMs);
  probe.on_first_mix(0, 105 * kMs);  // a second sound of the same press: not counted again
  probe.set_current_input(200 * kMs);
  probe.on_first_mix(0, 200 * kMs + LatencyProbe::kMatchWindowNs + 1);  // too late to belong
  ASSERT_EQ(probe.press_to_mix_ms.count(), 1u);
  EXPECT_DOUBLE_EQ(probe.press_to_mix_ms.median(), 4);
}

TEST(LatencyProbe, OnceStampsArriveGuessesStop) {
  LatencyProbe probe;
  probe.on_first_mix(10 * kMs, 12 * kMs);
  probe.set_current_input(100 * kMs);
  probe.on_first_mix(0, 101 * kMs);
  EXPECT_EQ(probe.press_to_mix_ms.count(), 1u);
}

TEST(LatencyProbe, AttachKeepsAndDetachRestoresTheMixersObserver) {
  Mixer mixer;
  int earlier_calls = 0;
  mixer.on_first_mix = [&](std::uint64_t, std::uint64_t) { ++earlier_calls; };
  LatencyProbe probe;
  probe.attach(mixer);
  mixer.on_first_mix(1 * kMs, 3 * kMs);
  EXPECT_EQ(earlier_calls, 1);
  EXPECT_EQ(probe.press_to_mix_ms.count(), 1u);
  probe.detach(mixer);
  mixer.on_first_mix(1 * kMs, 3 * kMs);
  EXPECT_EQ(earlier_calls, 2);
  EXPECT_EQ(probe.press_to_mix_ms.count(), 1u);
}

}  // namespace
}  // namespace podium::sdl
