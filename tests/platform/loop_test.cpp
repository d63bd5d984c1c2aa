// The frame loop: fixed steps of 1/50 s of scaled time, the time scale, and frame order.
#include <gtest/gtest.h>

#include "tests/platform/platform_test_support.h"

namespace podium::testing {
namespace {

using ::testing::ElementsAre;

class LoopTest : public EngineFixture {};

TEST_F(LoopTest, FixedStepsFollowScaledTimeAtFiftyPerSecond) {
  struct Case {
    const char* name;
    float frame_seconds;
    int frames;
    float scale;
    std::uint64_t steps;
  };
  const Case cases[] = {
      {"one step per frame at 50 fps", 0.02f, 50, 1, 50},
      {"every other frame at 100 fps", 0.01f, 100, 1, 50},
      {"at 60 fps", 1 / 60.0f, 60, 1, 50},
      {"two per frame at 25 fps", 0.04f, 25, 1, 50},
      {"half speed", 0.02f, 100, 0.5f, 50},
      {"double speed", 0.02f, 25, 2, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    rt.clock().set_time_scale(c.scale);
    for (int k = 0; k < c.frames; ++k) rt.advance_frame(c.frame_seconds);
    EXPECT_NEAR(static_cast<double>(rt.clock().fixed_step_count()), static_cast<double>(c.steps),
                1);
    EXPECT_NEAR(rt.clock().time(), 1.0, 1e-4);
    EXPECT_NEAR(rt.clock().unscaled_time(), c.frame_seconds * static_cast<float>(c.frames), 1e-4);
  }
}

TEST_F(LoopTest, DeltaTimeIsTheFixedStepInsideAStepAndScaledOutside) {
  std::vector<float> in_step, in_frame, unscaled;
  Object& o = scene().create("o");
  auto& r = o.add_component<Recorder>("r", nullptr);
  r.when_fixed_step = [&](Recorder& c) { in_step.push_back(c.runtime().clock().delta_time()); };
  r.when_frame = [&](Recorder& c) {
    in_frame.push_back(c.runtime().clock().delta_time());
    unscaled.push_back(c.runtime().clock().unscaled_delta_time());
  };
  clock().set_time_scale(0.5f);
  backend.run_frames(4);
  EXPECT_THAT(in_step, ElementsAre(0.02f, 0.02f));
  EXPECT_THAT(in_frame, ElementsAre(0.01f, 0.01f, 0.01f, 0.01f));
  EXPECT_THAT(unscaled, ElementsAre(0.02f, 0.02f, 0.02f, 0.02f));
}

TEST_F(LoopTest, TimeScaleZeroRunsNoStepAndResumesWithoutCatchUp) {
  std::vector<std::string> journal;
  add_recorder(scene().create("o"), journal, "o");
  backend.run_frames(10);
  const auto steps = clock().fixed_step_count();
  const double time = clock().time();
  EXPECT_EQ(steps, 10u);

  clock().set_time_scale(0);
  journal.clear();
  backend.run_frames(100);
  EXPECT_EQ(clock().fixed_step_count(), steps);
  EXPECT_EQ(clock().time(), time) << "scaled time stands still";
  EXPECT_EQ(count_of(journal, "o:frame"), 100u) << "frames go on";
  EXPECT_EQ(count_of(journal, "o:fixed"), 0u);

  clock().set_time_scale(1);
  backend.run_frame();
  EXPECT_EQ(clock().fixed_step_count(), steps + 1) << "no burst of catch-up steps";
  backend.run_frames(9);
  EXPECT_EQ(clock().fixed_step_count(), steps + 10);
}

TEST_F(LoopTest, PausingBetweenStepsDropsTheLeftoverTime) {
  // At 60 fps a step is due every 1.2 frames; a pause must not keep a partial step for later.
  for (int k = 0; k < 7; ++k) runtime.advance_frame(1 / 60.0f);
  const auto steps = clock().fixed_step_count();
  clock().set_time_scale(0);
  runtime.advance_frame(1 / 60.0f);
  clock().set_time_scale(1);
  runtime.advance_frame(1 / 60.0f);
  EXPECT_EQ(clock().fixed_step_count(), steps) << "one sixtieth of a second holds no whole step";
}

TEST_F(LoopTest, StepThatSetsTheTimeScaleToZeroStopsTheRemainingStepsOfItsFrame) {
  std::vector<std::string> journal;
  auto& r = add_recorder(scene().create("o"), journal, "o");
  int steps_seen = 0;
  r.when_fixed_step = [&](Recorder& c) {
    if (++steps_seen == 2) c.runtime().clock().set_time_scale(0);
  };
  runtime.advance_frame(0.1f);  // five steps' worth
  EXPECT_EQ(steps_seen, 2);
  EXPECT_EQ(clock().fixed_step_count(), 2u);
  clock().set_time_scale(1);
  runtime.advance_frame(0.02f);
  EXPECT_EQ(clock().fixed_step_count(), 3u) << "the stopped steps are not replayed";
}

TEST_F(LoopTest, LongStallRunsABoundedNumberOfSteps) {
  runtime.advance_frame(0.02f);
  runtime.advance_frame(5.0f);
  EXPECT_LE(clock().fixed_step_count(), 10u);
  runtime.advance_frame(0.02f);
  EXPECT_LE(clock().fixed_step_count(), 11u) << "the stall leaves no backlog";
}

TEST_F(LoopTest, EachFrameRunsFixedStepsBeforeFrameCallsInCreationOrder) {
  std::vector<std::string> journal;
  add_recorder(scene().create("a"), journal, "a");
  add_recorder(scene().create("b"), journal, "b");
  backend.run_frame();
  journal.clear();
  runtime.advance_frame(0.04f);
  EXPECT_THAT(journal,
              ElementsAre("a:fixed", "b:fixed", "a:fixed", "b:fixed", "a:frame", "b:frame"));
}

TEST_F(LoopTest, ApplicationNotificationsReachCreatedActiveComponents) {
  struct Listener : Cloneable<Listener> {
    std::vector<std::string>* log = nullptr;
    void on_application_pause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void on_application_focus(bool f) override { log->push_back(f ? "focus" : "blur"); }
  };
  std::vector<std::string> seen;
  Object& shown = scene().create("shown");
  shown.add_component<Listener>().log = &seen;
  Object& hidden = scene().create("hidden");
  hidden.add_component<Listener>().log = &seen;
  hidden.set_active(false);
  backend.run_frame();
  runtime.notify_application_pause(true);
  runtime.notify_application_focus(false);
  EXPECT_THAT(seen, ElementsAre("pause", "blur"));
}

}  // namespace
}  // namespace podium::testing
