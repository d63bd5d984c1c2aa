// Widgets: fill amount, slider value, button click calls, scale tween and anchors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/button.h"
#include "platform/scale_tween.h"
#include "platform/slider.h"
#include "platform/sprite.h"
#include "tests/platform/platform_test_support.h"

namespace podium::testing {
namespace {

using ::testing::ElementsAre;

TEST(FillAmount, IsClampedToZeroAndOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-0.01f, 0}, {1.01f, 1},
                                           {-inf, 0},    {inf, 1},    {nan, 0}};
  for (auto [in, out] : cases) {
    Sprite s;
    s.set_fill_amount(in);
    EXPECT_EQ(s.fill_amount(), out) << in;
  }
}

// The lives bar: twenty losses of 0.05 in single precision empty a full bar exactly.
TEST(FillAmount, TwentyStepsOfAOneTwentiethEmptyTheBarExactly) {
  Sprite bar;
  bar.set_fill_amount(1);
  for (int k = 1; k <= 20; ++k) {
    bar.set_fill_amount(bar.fill_amount() - 0.05f);
    if (k == 19) {
      EXPECT_NEAR(bar.fill_amount(), 0.05f, 1e-5f);
    }
    if (k < 20) {
      EXPECT_GT(bar.fill_amount(), 0.0f) << k;
    }
  }
  EXPECT_EQ(bar.fill_amount(), 0.0f);
  bar.set_fill_amount(bar.fill_amount() - 0.05f);
  EXPECT_EQ(bar.fill_amount(), 0.0f);
}

TEST(SliderValue, IsClampedToZeroAndOne) {
  const std::pair<float, float> cases[] = {
      {0.25f, 0.25f}, {-1, 0}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (auto [in, out] : cases) {
    Slider s;
    s.set_value(in);
    EXPECT_EQ(s.value(), out) << in;
  }
}

TEST(ButtonClick, RunsTheAppendedCallsInOrder) {
  Button b;
  std::vector<int> calls;
  for (int k = 0; k < 3; ++k) b.click_calls.push_back([&calls, k] { calls.push_back(k); });
  b.on_pointer_click();
  b.on_pointer_click();
  EXPECT_THAT(calls, ElementsAre(0, 1, 2, 0, 1, 2));
}

TEST(ButtonClick, DisabledButtonRunsNothing) {
  Button b;
  int calls = 0;
  b.click_calls.push_back([&] { ++calls; });
  b.set_state(Button::State::Disabled);
  b.on_pointer_click();
  EXPECT_EQ(calls, 0);
}

// A click call may change the list it belongs to: the running call's own captures must stay
// valid, and the click goes on with the calls it started with.
TEST(ButtonClick, CallThatAppendsOrClearsTheListIsSafe) {
  Button b;
  std::vector<std::string> calls;
  // Two references: small enough to live inside the std::function, so growing the list
  // moves the very call that is running.
  b.click_calls.push_back([&b, &calls] {
    for (int k = 0; k < 64; ++k) b.click_calls.push_back([&calls] { calls.push_back("added"); });
    calls.push_back("first");  // reads a capture after the list grew
  });
  b.click_calls.push_back([&calls] { calls.push_back("second"); });
  b.on_pointer_click();
  EXPECT_THAT(calls, ElementsAre("first", "second"));

  Button c;
  int after = 0;
  c.click_calls.push_back([&c] { c.click_calls.clear(); });
  c.click_calls.push_back([&after] { ++after; });
  c.on_pointer_click();
  EXPECT_TRUE(c.click_calls.empty());
  c.on_pointer_click();
  EXPECT_LE(after, 1);
}

TEST(ButtonState, FollowsPressAndHoverUnlessAutomaticStatesAreOff) {
  Button b;
  b.on_pointer_hover(true);
  EXPECT_EQ(b.state(), Button::State::Hover);
  b.on_pointer_press(true);
  EXPECT_EQ(b.state(), Button::State::Pressed);
  b.on_pointer_hover(false);
  EXPECT_EQ(b.state(), Button::State::Pressed) << "held down, it stays pressed";
  b.on_pointer_press(false);
  EXPECT_EQ(b.state(), Button::State::Normal);

  b.set_automatic_states(false);
  b.set_state(Button::State::Pressed);
  b.on_pointer_press(false);
  b.on_pointer_hover(true);
  EXPECT_EQ(b.state(), Button::State::Pressed);
}

class TweenTest : public EngineFixture {};

TEST_F(TweenTest, PlaysForwardAndReverseOverScaledTimeFromWhereItStands) {
  Object& o = scene().create("picture");
  auto& tween = o.add_component<ScaleTween>();
  tween.from = {1, 1, 1};
  tween.to = {2, 2, 2};
  tween.duration = 0.2f;
  backend.run_frame();
  EXPECT_EQ(o.local_scale(), (Vec3{1, 1, 1})) << "nothing moves before it is played";

  tween.play_forward();
  backend.run_frames(5);
  EXPECT_NEAR(tween.progress(), 0.5f, 1e-4f);
  EXPECT_NEAR(o.local_scale().x, 1.5f, 1e-4f);
  backend.run_frames(10);
  EXPECT_EQ(tween.progress(), 1.0f);
  EXPECT_EQ(o.local_scale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(tween.direction(), 0);

  tween.play_reverse();
  backend.run_frames(2);
  EXPECT_NEAR(o.local_scale().x, 1.8f, 1e-4f);
  tween.play_forward();  // turns back from 1.8
  backend.run_frames(1);
  EXPECT_NEAR(o.local_scale().x, 1.9f, 1e-4f);

  tween.play_reverse();
  clock().set_time_scale(0);
  backend.run_frames(5);
  EXPECT_NEAR(o.local_scale().x, 1.9f, 1e-4f) << "stands still with time";
  clock().set_time_scale(1);
  backend.run_frames(20);
  EXPECT_EQ(o.local_scale(), (Vec3{1, 1, 1}));
}

class AnchorTest : public EngineFixture {};

TEST_F(AnchorTest, SidesResolveAgainstTheTargetRectangle) {
  Object& frame = scene().create("frame");
  frame.set_local_position({100, 50, 0});
  auto& target = frame.add_component<Sprite>();
  target.set_size({200, 100});  // spans x 0..200, y 0..100
  Object& bar = scene().create("bar");
  auto& w = bar.add_component<Sprite>();
  w.set_anchor_target(&target);
  w.left_anchor = {0, 10};
  w.right_anchor = {0.5f, 0};
  w.bottom_anchor = {0, 0};
  w.top_anchor = {1, -20};
  const Rect r = w.rect();
  EXPECT_FLOAT_EQ(r.left, 10);
  EXPECT_FLOAT_EQ(r.right, 100);
  EXPECT_FLOAT_EQ(r.bottom, 0);
  EXPECT_FLOAT_EQ(r.top, 80);

  frame.set_local_scale({2, 1, 1});  // the target now spans x -100..300
  EXPECT_FLOAT_EQ(w.rect().left, -90);
  EXPECT_FLOAT_EQ(w.rect().right, 100);

  w.set_anchor_target(nullptr);  // back to its own size around its object
  bar.set_local_position({0, 0, 0});
  w.set_size({40, 20});
  EXPECT_FLOAT_EQ(w.rect().left, -20);
  EXPECT_FLOAT_EQ(w.rect().top, 10);
}

TEST_F(AnchorTest, RectangleFollowsParentScaleAndRotation) {
  Object& parent = scene().create("parent");
  parent.set_local_position({10, 0, 0});
  parent.set_local_scale({2, 2, 1});
  parent.set_local_rotation({0, 0, 90});
  Object& child = scene().create("child", &parent);
  child.set_local_position({5, 0, 0});
  auto& w = child.add_component<Sprite>();
  w.set_size({10, 10});
  const Rect r = w.rect();
  EXPECT_NEAR(r.centre().x, 10, 1e-4);
  EXPECT_NEAR(r.centre().y, 10, 1e-4);
  EXPECT_NEAR(r.width(), 20, 1e-4);
}

}  // namespace
}  // namespace podium::testing
