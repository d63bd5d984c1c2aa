#include "tools/render_sounds/signal_shaping.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace podium::render_sounds {
namespace {

std::vector<float> sine(std::size_t frames, float amplitude, double hz = 440.0) {
  std::vector<float> s(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    s[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / 48000.0));
  }
  return s;
}

TEST(TrimLeadingSilence, StartsAtTheFirstSampleReachingTheThreshold) {
  std::vector<float> s(1000, 0.0f);
  s[100] = 0.0009f;  // below 1% of the peak: still silence
  s[300] = -0.02f;   // the attack
  s[301] = 1.0f;
  const std::vector<float> trimmed = trim_leading_silence(s, 0.01f);
  ASSERT_EQ(trimmed.size(), 700u);
  EXPECT_EQ(trimmed[0], -0.02f);
  EXPECT_EQ(trimmed[1], 1.0f);
}

TEST(TrimLeadingSilence, ThresholdIsRelativeToThePeak) {
  std::vector<float> quiet(100, 0.0f);
  quiet[10] = 0.001f;
  quiet[20] = 0.01f;
  // At a tenth of a peak of 0.01, the sample of 0.001 already counts as sound.
  EXPECT_EQ(trim_leading_silence(quiet, 0.1f).size(), 90u);
}

TEST(TrimLeadingSilence, SilenceBecomesEmpty) {
  EXPECT_TRUE(trim_leading_silence(std::vector<float>(500, 0.0f), 0.01f).empty());
  EXPECT_TRUE(trim_leading_silence({}, 0.01f).empty());
}

TEST(CutWithFadeOut, CutsToLengthAndFadesOnlyTheTail) {
  std::vector<float> s(1000, 0.5f);
  cut_with_fade_out(s, 600, 100);
  ASSERT_EQ(s.size(), 600u);
  for (std::size_t i = 0; i < 500; ++i) ASSERT_EQ(s[i], 0.5f) << i;
  for (std::size_t i = 501; i < 600; ++i) ASSERT_LE(s[i], s[i - 1]) << i;
  EXPECT_GT(s[500], 0.49f);
  EXPECT_EQ(s.back(), 0.0f);
}

TEST(CutWithFadeOut, ShortSignalKeepsItsLength) {
  std::vector<float> s(50, 1.0f);
  cut_with_fade_out(s, 600, 100);
  ASSERT_EQ(s.size(), 50u);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_GT(s.front(), 0.99f);
}

TEST(FadeIn, RampsFromNearZeroAndLeavesTheRestAlone) {
  std::vector<float> s(100, 0.8f);
  fade_in(s, 24);
  EXPECT_LT(std::abs(s[0]), 0.01f);
  for (std::size_t i = 1; i < 24; ++i) ASSERT_GT(s[i], s[i - 1]) << i;
  for (std::size_t i = 24; i < 100; ++i) ASSERT_EQ(s[i], 0.8f) << i;
}

TEST(Normalise, RmsOverTheWindowReachesTheTarget) {
  std::vector<float> s = sine(48000, 0.3f);
  // A louder second half must not count: only the first 24000 samples are measured.
  for (std::size_t i = 24000; i < s.size(); ++i) s[i] *= 2.0f;
  const NormaliseResult r = normalise(s, {LoudnessTarget::Measure::kRms, 24000, 0.1f, 0.89f});
  EXPECT_FALSE(r.peak_limited);
  EXPECT_NEAR(rms(s, 24000), 0.1f, 1e-4f);
  EXPECT_NEAR(r.gain, 0.1f / (0.3f / std::numbers::sqrt2_v<float>), 1e-3f);
}

TEST(Normalise, PeakCeilingWinsOverTheTarget) {
  std::vector<float> s(48000, 0.001f);
  s[10] = 0.5f;  // a click: reaching RMS 0.1 would put it far above full scale
  const NormaliseResult r = normalise(s, {LoudnessTarget::Measure::kRms, 24000, 0.1f, 0.89f});
  EXPECT_TRUE(r.peak_limited);
  EXPECT_NEAR(peak(s), 0.89f, 1e-6f);
  EXPECT_LT(rms(s, 24000), 0.1f);
}

TEST(Normalise, ByPeak) {
  std::vector<float> s = sine(4800, 0.8f);
  normalise(s, {LoudnessTarget::Measure::kPeak, 0, 0.25f, 0.89f});
  EXPECT_NEAR(peak(s), 0.25f, 1e-6f);
}

TEST(Normalise, LeavesSilenceAlone) {
  std::vector<float> s(100, 0.0f);
  const NormaliseResult r = normalise(s, {});
  EXPECT_EQ(r.gain, 1.0f);
  EXPECT_EQ(peak(s), 0.0f);
}

TEST(ToPcm16, RoundsAndClampsToFullScale) {
  const std::vector<float> s = {0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 1.5f, -2.0f, 1.0f / 32767};
  const std::vector<std::int16_t> pcm = to_pcm16(s);
  EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 32767, -32767, 16384, -16384, 32767, -32767, 1}));
}

TEST(ToDbfs, FullScaleIsZero) {
  EXPECT_DOUBLE_EQ(to_dbfs(1.0), 0.0);
  EXPECT_NEAR(to_dbfs(0.1), -20.0, 1e-9);
  EXPECT_TRUE(std::isinf(to_dbfs(0.0)));
}

}  // namespace
}  // namespace podium::render_sounds
