// The frame pump: the one loop every backend runs, checked against a scripted backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/device.h"
#include "platform/frame_pump.h"
#include "platform/mixer.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace podium::testing {
namespace {

constexpr std::int64_t kMs = 1'000'000;

// A backend whose clock, input, pictures and audio output the test sets by hand, and which
// writes every call the pump makes into a journal.
class ScriptedBackend : public Backend {
 public:
  std::uint64_t clock = 0;
  bool input_waiting = false;
  bool picture_wanted = false;
  bool audio_open = false;
  int turns_left = -1;  // closes after this many input polls; -1 never
  std::vector<std::string> journal;
  std::vector<std::string> drawn;  // names of the widgets' objects, last picture

  std::uint64_t now_ns() override { return clock; }
  bool take_input(Runtime& /*runtime*/) override {
    journal.push_back("input");
    if (turns_left > 0) --turns_left;
    const bool had = input_waiting;
    input_waiting = false;
    return had;
  }
  bool closed() const override { return turns_left == 0; }
  void idle() override {
    journal.push_back("idle");
    clock += static_cast<std::uint64_t>(kMs);
  }
  void before_frame(Runtime& /*runtime*/) override { journal.push_back("before"); }
  void after_frame(Runtime& /*runtime*/) override { journal.push_back("after"); }
  bool draw_due(std::uint64_t /*now*/) override { return picture_wanted; }
  void draw(const std::vector<const Widget*>& widgets) override {
    journal.push_back("draw");
    drawn.clear();
    for (const Widget* w : widgets) drawn.push_back(w->object().name());
  }
  bool audio_output_open() const override { return audio_open; }
  void describe_device(Device& device) override {
    journal.push_back("describe");
    device.model = "Scripted";
  }
  void apply_device_settings(const Device& /*device*/) override { journal.push_back("settings"); }
};

class FramePumpTest : public ::testing::Test {
 protected:
  FramePumpTest() { runtime.log().set_sink(nullptr); }
  Runtime runtime;
  ScriptedBackend backend;
  FramePump pump{runtime, backend};
};

TEST_F(FramePumpTest, FramesRunWithTheTimeSinceTheLastOneOnInputOrAfterAPeriod) {
  struct Step {
    std::int64_t advance_ns;
    bool input;
    bool runs;
    float frame_seconds;  // of the frame that runs
  };
  const Step steps[] = {
      {0, false, false, 0},              // the first turn only reads the clock
      {kMs / 2, false, false, 0},        // less than a period, no input: no frame
      {kMs / 4, true, true, 0.00075f},   // input runs the frame at once, with all time owed
      {kMs, false, true, 0.001f},        // a whole period
      {5 * kMs, false, true, 0.005f},    // a late turn gets the whole gap
      {3'000 * kMs, false, true, 0.1f},  // a stall is capped
      {0, true, true, 0.0f},             // input with no time passed still runs a frame
      {-5 * kMs, false, false, 0},       // a clock stepping back owes nothing
      {-1 * kMs, true, true, 0.0f},      // not even to input, whose frame then starts the count
      {7 * kMs, false, true, 0.007f},
  };
  std::uint64_t frames = 0;
  for (const Step& step : steps) {
    backend.clock += static_cast<std::uint64_t>(step.advance_ns);
    backend.input_waiting = step.input;
    const FramePump::Turn turn = pump.turn();
    EXPECT_EQ(turn.had_input, step.input);
    EXPECT_EQ(turn.ran_frame, step.runs) << "after " << step.advance_ns << " ns";
    if (step.runs) {
      ++frames;
      EXPECT_FLOAT_EQ(runtime.clock().unscaled_delta_time(), step.frame_seconds);
    }
    EXPECT_EQ(runtime.clock().frame_count(), frames);
  }
  EXPECT_EQ(runtime.device().model, "Scripted");
  EXPECT_EQ(std::count(backend.journal.begin(), backend.journal.end(), "describe"), 1);
}

TEST_F(FramePumpTest, APictureIsDrawnWhenDueInDrawingOrderAfterTheFrameAndTheSettings) {
  auto& top = runtime.scene().create("top").add_component<Sprite>();
  top.set_depth(5);
  runtime.scene().create("bottom").add_component<Sprite>();
  runtime.scene().create("hidden").add_component<Sprite>();
  runtime.scene().find("hidden")->set_active(false);

  backend.clock += static_cast<std::uint64_t>(2 * kMs);
  EXPECT_FALSE(pump.turn().drew) << "no picture asked for";
  EXPECT_EQ(std::count(backend.journal.begin(), backend.journal.end(), "draw"), 0);

  backend.journal.clear();
  backend.picture_wanted = true;
  backend.clock += static_cast<std::uint64_t>(2 * kMs);
  EXPECT_TRUE(pump.turn().drew);
  EXPECT_EQ(backend.journal,
            (std::vector<std::string>{"input", "before", "after", "settings", "draw"}));
  EXPECT_EQ(backend.drawn, (std::vector<std::string>{"bottom", "top"}));
}

TEST_F(FramePumpTest, RunTurnsUntilClosedAndIdlesOnlyAfterEmptyTurns) {
  backend.turns_left = 3;
  backend.input_waiting = true;
  pump.run();
  // Turn 1 has input (no idle); turns 2 and 3 have none and draw nothing.
  EXPECT_EQ(backend.journal,
            (std::vector<std::string>{"describe", "input", "before", "after", "input", "idle",
                                      "input", "before", "after", "idle"}));
}

std::shared_ptr<const AudioClip> clip_of_frames(std::size_t frames) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(frames, 0.25f);
  return clip;
}

// Frames of 1/1024 s owe 46.875 audio frames each at 48 kHz: the fractions have to be carried
// from frame to frame, or a 1400-frame sound ends a frame late.
TEST_F(FramePumpTest, ASilentMixerIsAdvancedByTheAudioFramesOwedCarryingFractions) {
  const VoiceId voice = runtime.mixer().play(clip_of_frames(1400), 1);
  ASSERT_NE(voice, 0u);
  for (int k = 0; k < 29; ++k) pump.run_frame(1.0 / 1024);
  pump.run_frame(0);  // a frame takes the reports of the audio advanced after the last one
  EXPECT_TRUE(runtime.mixer().is_playing(voice)) << "1359 of 1400 frames played";
  pump.run_frame(1.0 / 1024);
  pump.run_frame(0);
  EXPECT_FALSE(runtime.mixer().is_playing(voice)) << "1406 frames owed";
}

TEST_F(FramePumpTest, AnOpenOutputPullsTheMixerItselfSoThePumpLeavesItAlone) {
  backend.audio_open = true;
  const VoiceId voice = runtime.mixer().play(clip_of_frames(100), 1);
  for (int k = 0; k < 10; ++k) pump.run_frame(0.02);
  EXPECT_TRUE(runtime.mixer().is_playing(voice));
}

}  // namespace
}  // namespace podium::testing
