// Timed routines: first step inside start, one step per frame, waits in scaled seconds, stop.
#include <gtest/gtest.h>

#include "platform/routine.h"
#include "tests/platform/platform_test_support.h"

namespace podium::testing {
namespace {

using ::testing::ElementsAre;

// Checks how coroutines owned by a component are stepped by the frame loop. The coroutines note
// the current frame number as they run, so the tests compare frame numbers or counts of steps.
// Frame 1 has already run when a test body begins: a routine started there notes 1 at once and 2
// in the first frame the test runs. The coroutines hold references to the test's vectors, which
// must live until the last step.
class RoutineTest : public EngineFixture {
 protected:
  RoutineTest() : owner(scene().create("owner").add_component<Recorder>("owner", nullptr)) {
    backend.run_frame();
  }
  Routines& routines() { return runtime.routines(); }
  std::uint64_t frame() const { return runtime.clock().frame_count(); }

  // Notes the frame of each step, waiting a frame between steps, `steps` times.
  Routine ticker(std::vector<std::uint64_t>& frames, int steps) {
    // The wait also follows the last note, so a ticker of 3 steps is resumed once more after its
    // third note and ends there without noting anything.
    for (int k = 0; k < steps; ++k) {
      frames.push_back(frame());
      co_await NextFrame{};
    }
  }
  Routine waiter(std::vector<std::uint64_t>& frames, float seconds) {
    frames.push_back(frame());
    co_await WaitSeconds{seconds};
    frames.push_back(frame());
  }

  Recorder& owner;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
  std::vector<std::uint64_t> frames;
  routines().start(owner, "tick", ticker(frames, 4));
  EXPECT_THAT(frames, ElementsAre(1u));
  // These are frames 2 to 6. Notes fall in 2, 3 and 4, and the resumption in frame 5 leaves the
  // loop and ends the routine.
  backend.run_frames(5);
  EXPECT_THAT(frames, ElementsAre(1u, 2u, 3u, 4u));
  EXPECT_EQ(routines().running(owner, "tick"), 0u);
  EXPECT_EQ(routines().size(), 0u);
}

// A routine started by a component during a frame (in a fixed step or a frame call) takes its
// next step in the next frame, never twice in one frame.
TEST_F(RoutineTest, RoutineStartedDuringAFrameWaitsForTheNextFrame) {
  for (const bool from_fixed_step : {false, true}) {
    SCOPED_TRACE(from_fixed_step ? "from a fixed step" : "from a frame call");
    std::vector<std::uint64_t> frames;
    auto& starter = scene().create("starter").add_component<Recorder>("starter", nullptr);
    bool started = false;
    auto start_once = [&](Recorder& r) {
      if (started) return;
      started = true;
      routines().start(r, "tick", ticker(frames, 3));
    };
    (from_fixed_step ? starter.when_fixed_step : starter.when_frame) = start_once;
    // The frame count already reads this value during the fixed steps of the coming frame, so both
    // kinds of start expect the same numbers.
    const std::uint64_t first = frame() + 1;
    backend.run_frames(4);
    EXPECT_THAT(frames, ElementsAre(first, first + 1, first + 2));
    // The hook refers to locals of this pass of the loop, so its component has to stop running
    // before they go out of scope.
    scene().destroy(starter.object());
  }
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTime) {
  struct Case {
    const char* name;
    float seconds;
    float scale;
    std::uint64_t frames_later;  // frames of 1/50 s between the two steps
  };
  // At 0.02 s per frame and scale 0.5 a frame counts for 0.01 s, so 0.1 s takes 10 frames. Even a
  // zero wait lasts one frame. The counts are exact, so rounding in the summed time must not add
  // or drop a frame.
  const Case cases[] = {
      {"a tenth of a second", 0.1f, 1, 5},
      {"one frame", 0.02f, 1, 1},
      {"less than a frame", 0.005f, 1, 1},
      {"zero is the next frame", 0, 1, 1},
      {"half speed doubles the wait", 0.1f, 0.5f, 10},
      {"a second at a tenth of the speed", 1.0f, 0.1f, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint64_t> frames;
    clock().set_time_scale(c.scale);
    routines().start(owner, "wait", waiter(frames, c.seconds));
    backend.run_frames(520);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1] - frames[0], c.frames_later);
  }
}

TEST_F(RoutineTest, WaitDoesNotRunOutWhileTheTimeScaleIsZero) {
  std::vector<std::uint64_t> frames;
  routines().start(owner, "wait", waiter(frames, 0.1f));
  // Two frames use up 0.04 s of the 0.1 s, and the three after the pause supply the other 0.06 s.
  backend.run_frames(2);
  clock().set_time_scale(0);
  backend.run_frames(100);
  EXPECT_EQ(frames.size(), 1u);
  clock().set_time_scale(1);
  backend.run_frames(3);
  EXPECT_EQ(frames.size(), 2u);
}

TEST_F(RoutineTest, NextFrameStepsGoOnWhileTheTimeScaleIsZero) {
  std::vector<std::uint64_t> frames;
  clock().set_time_scale(0);
  routines().start(owner, "tick", ticker(frames, 3));
  backend.run_frames(3);
  EXPECT_EQ(frames.size(), 3u);
}

TEST_F(RoutineTest, StopByNameEndsEveryInstanceOfThatNameOnly) {
  std::vector<std::uint64_t> a1, a2, b;
  auto& other = scene().create("other").add_component<Recorder>("other", nullptr);
  std::vector<std::uint64_t> other_frames;
  routines().start(owner, "blink", ticker(a1, 100));
  routines().start(owner, "blink", ticker(a2, 100));
  routines().start(owner, "beat", ticker(b, 100));
  routines().start(other, "blink", ticker(other_frames, 100));
  EXPECT_EQ(routines().running(owner, "blink"), 2u);
  backend.run_frames(2);

  routines().stop(owner, "blink");
  EXPECT_EQ(routines().running(owner, "blink"), 0u);
  backend.run_frames(3);
  EXPECT_EQ(a1.size(), 3u);
  EXPECT_EQ(a2.size(), 3u);
  EXPECT_EQ(b.size(), 6u);
  EXPECT_EQ(other_frames.size(), 6u) << "another component's routine of the same name goes on";
}

Routine stops_its_own_name(Routines& routines, Component& owner, int& steps, int stop_at) {
  for (;;) {
    // The call comes from inside a coroutine that it stops, so that coroutine has to stay valid
    // until it reaches the wait below. A stop_at of 0 is not met, because counting begins at 1.
    if (++steps == stop_at) routines.stop(owner, "self");
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, RoutineStoppingItsOwnNameDuringItsStepEndsAllInstances) {
  for (const int stop_at : {1, 3}) {  // inside start() and inside a resumed step
    SCOPED_TRACE(stop_at);
    int first = 0, second = 0;
    // Started first and so stepped first: when the second routine stops the name in its step 3,
    // this one has already made its own step 3.
    routines().start(owner, "self", stops_its_own_name(routines(), owner, first, 0));
    routines().start(owner, "self", stops_its_own_name(routines(), owner, second, stop_at));
    backend.run_frames(5);
    EXPECT_EQ(first, stop_at);
    EXPECT_EQ(second, stop_at);
    EXPECT_EQ(routines().running(owner, "self"), 0u);
    EXPECT_EQ(routines().size(), 0u);
  }
}

TEST_F(RoutineTest, RoutineStartedInsideAStepKeepsRunning) {
  std::vector<std::uint64_t> inner;
  // The captures live in the lambda object, not in the coroutine, so the lambda needs a name and
  // must outlive the routine's last step.
  auto outer = [&]() -> Routine {
    routines().start(owner, "inner", ticker(inner, 3));
    co_await NextFrame{};
  };
  routines().start(owner, "outer", outer());
  backend.run_frames(4);
  EXPECT_EQ(inner.size(), 3u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
  std::vector<std::uint64_t> frames;
  routines().start(owner, "tick", ticker(frames, 100));
  backend.run_frame();
  owner.object().set_active(false);
  EXPECT_EQ(routines().running(owner, "tick"), 0u);
  backend.run_frames(3);
  EXPECT_EQ(frames.size(), 2u);
  owner.object().set_active(true);
  backend.run_frames(3);
  EXPECT_EQ(frames.size(), 2u) << "reactivation does not bring a stopped routine back";

  std::vector<std::uint64_t> later;
  routines().start(owner, "tick", ticker(later, 100));
  scene().destroy(owner.object());
  backend.run_frames(3);
  EXPECT_EQ(later.size(), 1u);
  EXPECT_EQ(routines().size(), 0u);
}

TEST_F(RoutineTest, ThrowingStepEndsItsRoutineAndIsLogged) {
  auto faulty = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("broken beat");
  };
  routines().start(owner, "faulty", faulty());
  // Cleared after the first step, so the single line expected below comes from the throw in the
  // next frame, and later frames add none.
  runtime.log().clear();
  backend.run_frames(3);
  EXPECT_EQ(routines().running(owner, "faulty"), 0u);
  ASSERT_EQ(runtime.log().lines().size(), 1u);
  EXPECT_NE(runtime.log().lines()[0].find("broken beat"), std::string::npos);
}

}  // namespace
}  // namespace podium::testing
