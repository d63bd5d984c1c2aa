// Clip animation on the conductor and the note mark's animator.
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "tests/platform/platform_test_support.h"

namespace podium::testing {
namespace {

class AnimationTest : public EngineFixture {
 protected:
  AnimationTest() : clips(scene().create("conductor").add_component<ClipAnimation>()) {
    clips.add_clip("MAnimStay", 1.0f, true);
    clips.add_clip("MAnimAngry", 0.5f, false);
    clips.add_clip("MAnimTact", 0.3f, false);
    backend.run_frame();
  }
  ClipAnimation& clips;
};

TEST_F(AnimationTest, DefaultClipIsTheFirstUnlessSet) {
  EXPECT_EQ(clips.default_clip(), "MAnimStay");
  clips.play();
  EXPECT_TRUE(clips.is_playing("MAnimStay"));
  clips.set_default_clip("MAnimTact");
  clips.play();
  EXPECT_TRUE(clips.is_playing("MAnimTact"));
}

TEST_F(AnimationTest, PlayStopsOthersAndUnknownNamesChangeNothing) {
  clips.play("MAnimStay");
  clips.play_queued("MAnimTact");
  clips.play("MAnimAngry");
  EXPECT_EQ(clips.current_clip(), "MAnimAngry");
  EXPECT_TRUE(clips.queued().empty()) << "play drops what was queued";
  clips.play("NoSuchClip");
  EXPECT_EQ(clips.current_clip(), "MAnimAngry");
  backend.run_seconds(0.6);
  EXPECT_FALSE(clips.is_playing());
}

TEST_F(AnimationTest, QueuedClipStartsAfterTheOthersComplete) {
  clips.play("MAnimAngry");
  clips.play_queued("MAnimTact");
  clips.play_queued("MAnimStay");
  // Frames of 1/50 s: the half-second clip ends in the 25th frame, the next 15 frames later.
  backend.run_frames(24);
  EXPECT_EQ(clips.current_clip(), "MAnimAngry");
  backend.run_frames(1);
  EXPECT_EQ(clips.current_clip(), "MAnimTact");
  backend.run_frames(14);
  EXPECT_EQ(clips.current_clip(), "MAnimTact");
  backend.run_frames(1);
  EXPECT_EQ(clips.current_clip(), "MAnimStay");
  backend.run_seconds(5);
  EXPECT_EQ(clips.current_clip(), "MAnimStay") << "a looping clip goes on";

  clips.stop();
  EXPECT_FALSE(clips.is_playing());
  clips.play_queued("MAnimTact");
  EXPECT_EQ(clips.current_clip(), "MAnimTact") << "with nothing playing it starts at once";
}

TEST_F(AnimationTest, ClipsStandStillWithTime) {
  clips.play("MAnimAngry");
  clock().set_time_scale(0);
  backend.run_seconds(2);
  EXPECT_TRUE(clips.is_playing("MAnimAngry"));
  EXPECT_EQ(clips.current_time(), 0.0f);
}

class EventProbe : public Cloneable<EventProbe>, public AnimationEventReceiver {
 public:
  std::vector<std::pair<std::string, std::uint64_t>> events;
  void on_animation_event(std::string_view e) override {
    events.emplace_back(std::string(e), runtime().clock().frame_count());
  }
};

TEST_F(AnimationTest, AnimatorBoolPlaysItsClipAndSendsTheEventAtTheEnd) {
  Object& note = scene().create("note");
  auto& animator = note.add_component<Animator>();
  animator.add_bool_clip("keypress", "NoteRemove", 0.1f, "Remove");
  auto& probe = note.add_component<EventProbe>();
  backend.run_frame();
  const std::uint64_t start = clock().frame_count();
  animator.set_bool("keypress", true);
  EXPECT_TRUE(animator.get_bool("keypress"));
  EXPECT_EQ(animator.playing_clip(), "NoteRemove");
  backend.run_frames(2);
  EXPECT_NEAR(animator.clip_progress(), 0.4f, 1e-4f);
  backend.run_frames(10);
  ASSERT_EQ(probe.events.size(), 1u);
  EXPECT_EQ(probe.events[0].first, "Remove");
  EXPECT_EQ(probe.events[0].second, start + 5);
  EXPECT_TRUE(animator.playing_clip().empty());

  animator.set_bool("keypress", true);  // already true: nothing new
  backend.run_frames(10);
  EXPECT_EQ(probe.events.size(), 1u);
  EXPECT_FALSE(animator.get_bool("unknown"));
}

TEST_F(AnimationTest, AnimatorRunsOnScaledTime) {
  Object& note = scene().create("note");
  auto& animator = note.add_component<Animator>();
  animator.add_bool_clip("keypress", "NoteRemove", 0.1f, "Remove");
  auto& probe = note.add_component<EventProbe>();
  backend.run_frame();
  animator.set_bool("keypress", true);
  clock().set_time_scale(0);
  backend.run_frames(50);
  EXPECT_TRUE(probe.events.empty());
  clock().set_time_scale(0.5f);
  backend.run_frames(9);
  EXPECT_TRUE(probe.events.empty());
  backend.run_frames(2);
  EXPECT_EQ(probe.events.size(), 1u);
}

}  // namespace
}  // namespace podium::testing
