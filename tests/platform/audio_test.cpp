// Audio: sources and the mixer, in simulated time through the headless backend.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio_source.h"
#include "platform/mixer.h"
#include "platform/wav_file.h"
#include "tests/platform/platform_test_support.h"

namespace podium::testing {
namespace {

std::shared_ptr<const AudioClip> constant_clip(float seconds, float level = 0.5f,
                                               int rate = 48000) {
  auto clip = std::make_shared<AudioClip>();
  clip->rate = rate;
  clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(rate)), level);
  return clip;
}

class AudioTest : public EngineFixture {
 protected:
  AudioTest() : source(scene().create("speaker").add_component<AudioSource>()) {
    backend.run_frame();
  }
  // Frames until the source stops playing, at most `limit`.
  int frames_until_silent(int limit = 1000) {
    int n = 0;
    while (source.is_playing() && n < limit) {
      backend.run_frame();
      ++n;
    }
    return n;
  }
  AudioSource& source;
};

TEST_F(AudioTest, SoundEndsAfterTheClipLengthInSimulatedTime) {
  source.clip = constant_clip(0.5f);
  EXPECT_FLOAT_EQ(source.clip->length(), 0.5f);
  source.play();
  EXPECT_TRUE(source.is_playing());
  const int frames = frames_until_silent();
  EXPECT_NEAR(frames, 25, 2) << "half a second at 50 frames per second";
  EXPECT_EQ(runtime.mixer().playing_count(), 0u);
}

TEST_F(AudioTest, ClipAtAnotherRateLastsItsOwnLength) {
  source.clip = constant_clip(0.5f, 0.5f, 22050);
  source.play();
  EXPECT_NEAR(frames_until_silent(), 25, 2);
}

TEST_F(AudioTest, OneShotsOverlapAndTheSourcePlaysWhileAnyOfThemDoes) {
  source.play_one_shot(constant_clip(0.2f));
  backend.run_seconds(0.1);
  source.play_one_shot(constant_clip(0.4f));
  EXPECT_EQ(runtime.mixer().playing_count(), 2u);
  backend.run_seconds(0.2);
  EXPECT_EQ(runtime.mixer().playing_count(), 1u) << "the first ended, the second goes on";
  EXPECT_TRUE(source.is_playing());
  EXPECT_NEAR(frames_until_silent(), 10, 2);
}

TEST_F(AudioTest, PlayRestartsTheSourceClipButLeavesOneShots) {
  source.clip = constant_clip(0.3f);
  source.play_one_shot(constant_clip(1.0f));
  source.play();
  backend.run_seconds(0.2);
  source.play();  // restart: the first voice stops
  backend.run_frames(2);
  EXPECT_EQ(runtime.mixer().playing_count(), 2u);
}

TEST_F(AudioTest, StopEndsEverySoundAtOnce) {
  source.clip = constant_clip(1.0f);
  source.play();
  source.play_one_shot(constant_clip(1.0f));
  backend.run_frame();
  source.stop();
  EXPECT_FALSE(source.is_playing());
  backend.run_frames(2);
  EXPECT_EQ(runtime.mixer().playing_count(), 0u);
  source.play();
  EXPECT_TRUE(source.is_playing()) << "a stopped source plays again";
}

TEST_F(AudioTest, DeactivatingOrDestroyingTheObjectStopsItsSounds) {
  source.clip = constant_clip(1.0f);
  source.object().set_active(false);
  source.play();
  EXPECT_TRUE(source.is_playing()) << "an inactive source still plays";
  source.object().set_active(true);
  source.object().set_active(false);
  backend.run_frames(2);
  EXPECT_EQ(runtime.mixer().playing_count(), 0u);

  source.object().set_active(true);
  source.play();
  scene().destroy(source.object());
  backend.run_frames(2);
  EXPECT_EQ(runtime.mixer().playing_count(), 0u);
}

TEST(Mixer, VolumeIsAppliedWhenRendering) {
  Mixer mixer;
  const VoiceId id = mixer.play(constant_clip(0.1f, 0.5f), 0.5f);
  ASSERT_NE(id, 0u);
  std::vector<float> out(2 * 64);
  mixer.render(out.data(), 64, 2);
  for (float v : out) ASSERT_FLOAT_EQ(v, 0.25f);
  mixer.set_gain(id, 0.2f);
  mixer.render(out.data(), 64, 2);
  for (float v : out) ASSERT_FLOAT_EQ(v, 0.1f);
  mixer.stop(id);
  mixer.render(out.data(), 64, 2);
  for (float v : out) ASSERT_EQ(v, 0.0f);
  mixer.collect();
  EXPECT_FALSE(mixer.is_playing(id));
}

// A 16-bit clip sounds exactly as the same samples held as floats, resampled and in stereo.
TEST(Mixer, SixteenBitClipMixesAsItsFloatSamples) {
  const std::vector<std::int16_t> words{0, 16384, -32768, 32767, -5, 1200, 7, -9000};
  auto as_floats = std::make_shared<AudioClip>();
  auto as_words = std::make_shared<AudioClip>();
  for (const auto& clip : {as_floats, as_words}) {
    clip->channels = 2;
    clip->rate = 22050;
  }
  for (std::int16_t w : words) as_floats->samples.push_back(static_cast<float>(w) / 32768.0f);
  as_words->pcm16 = reinterpret_cast<const unsigned char*>(words.data());
  as_words->pcm16_count = words.size();
  EXPECT_EQ(as_words->frames(), 4u);
  EXPECT_FLOAT_EQ(as_words->sample(1), 0.5f);

  std::vector<float> heard[2];
  for (int k = 0; k < 2; ++k) {
    Mixer mixer;
    ASSERT_NE(mixer.play(k == 0 ? as_floats : as_words, 0.7f), 0u);
    heard[k].resize(2 * 8);
    mixer.render(heard[k].data(), 8, 2);
  }
  EXPECT_EQ(heard[0], heard[1]);
  EXPECT_NE(heard[0], std::vector<float>(16, 0.0f));
}

// Many loud voices at once stay within full scale, and a louder mix is never quieter.
TEST(Mixer, ManyVoicesNeitherWrapNorFold) {
  float previous = 0;
  for (int voices = 1; voices <= 40; ++voices) {
    Mixer mixer;
    for (int k = 0; k < voices; ++k) mixer.play(constant_clip(0.1f, 0.3f), 1);
    std::vector<float> out(64);
    mixer.render(out.data(), 64, 1);
    const float v = out[10];
    EXPECT_LE(std::abs(v), 1.0f) << voices;
    EXPECT_GE(v, previous) << voices << " voices";
    previous = v;
  }
}

TEST(Mixer, VoicesBeyondTheLimitAreRefused) {
  Mixer mixer;
  for (int k = 0; k < Mixer::kMaxVoices; ++k) EXPECT_NE(mixer.play(constant_clip(0.1f), 1), 0u);
  EXPECT_EQ(mixer.play(constant_clip(0.1f), 1), 0u);
  EXPECT_EQ(mixer.play(nullptr, 1), 0u);
  EXPECT_EQ(mixer.play(std::make_shared<AudioClip>(), 1), 0u) << "an empty clip";
}

TEST(Mixer, FirstMixIsReportedWithItsStamps) {
  Mixer mixer;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;
  mixer.on_first_mix = [&](std::uint64_t a, std::uint64_t b) { seen.emplace_back(a, b); };
  mixer.play(constant_clip(0.1f), 1, 7);
  std::vector<float> out(32);
  mixer.render(out.data(), 32, 1, 99);
  mixer.render(out.data(), 32, 1, 100);
  mixer.collect();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (std::pair<std::uint64_t, std::uint64_t>{7, 99}));
}

// A RIFF WAVE file of 32-bit float samples, one channel.
std::vector<unsigned char> float_wav(const std::vector<float>& samples, int rate) {
  std::vector<unsigned char> out;
  auto bytes = [&](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + n);
  };
  auto u32 = [&](std::uint32_t v) { bytes(&v, 4); };  // the machine is little-endian
  auto u16 = [&](std::uint16_t v) { bytes(&v, 2); };
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 4);
  bytes("RIFF", 4);
  u32(36 + data_bytes);
  bytes("WAVEfmt ", 8);
  u32(16);
  u16(3);  // IEEE float
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * 4));
  u16(4);
  u16(32);
  bytes("data", 4);
  u32(data_bytes);
  for (float f : samples) bytes(&f, 4);
  return out;
}

// A hostile float file turns into samples the mixer can use, and whatever a clip holds, the
// mixer's output stays finite (one NaN once turned the whole mix into NaN).
TEST(Mixer, OutputIsFiniteWhateverTheClipsHold) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float huge = std::numeric_limits<float>::max();
  const std::vector<float> hostile = {nan, huge, -huge, inf, -inf, 0.5f, -0.25f, 2.0f, nan, huge};

  const std::vector<unsigned char> file = float_wav(hostile, 44100);
  const AudioClip decoded = decode_wav(file, "hostile");
  ASSERT_EQ(decoded.samples.size(), hostile.size());
  const std::vector<float> expected = {0, 1, -1, 1, -1, 0.5f, -0.25f, 1, 0, 1};
  EXPECT_EQ(decoded.samples, expected);

  auto raw = std::make_shared<AudioClip>();  // made in code, bypassing the decoder
  raw->rate = 44100;
  raw->samples = hostile;
  const struct {
    const char* name;
    std::shared_ptr<const AudioClip> clip;
    float gain;
  } cases[] = {
      {"decoded file", std::make_shared<AudioClip>(decoded), 1.0f},
      {"raw clip", raw, 1.0f},
      {"raw clip, huge gain", raw, huge},
      {"decoded file, NaN gain", std::make_shared<AudioClip>(decoded), nan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    ASSERT_NE(mixer.play(c.clip, c.gain), 0u);
    mixer.play(constant_clip(0.1f, 0.5f), 1.0f);  // a well-behaved voice beside it
    std::vector<float> out(2 * 16);
    mixer.render(out.data(), 16, 2);
    for (float v : out) {
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_LE(std::abs(v), 1.0f);
    }
  }
}

}  // namespace
}  // namespace podium::testing
