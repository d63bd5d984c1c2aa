// Pointer input: hit testing by depth, click, double click, drag, hover and several pointers.
#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/pointer_receiver.h"
#include "platform/shortcut_keys.h"
#include "platform/slider.h"
#include "platform/sprite.h"
#include "tests/platform/platform_test_support.h"

namespace podium::testing {
namespace {

using ::testing::ElementsAre;

// Writes every pointer call on its object as "<object>:<call>".
class PointerProbe : public Cloneable<PointerProbe>, public PointerReceiver {
 public:
  explicit PointerProbe(std::vector<std::string>* journal) : journal_(journal) {}
  void on_pointer_press(bool p) override { note(p ? "down" : "up"); }
  void on_pointer_click() override { note("click"); }
  void on_pointer_double_click() override { note("double"); }
  void on_pointer_hover(bool over) override { note(over ? "hover" : "unhover"); }
  void on_pointer_drag(Vec2 d) override {
    note("drag(" + std::to_string(static_cast<int>(d.x)) + "," +
         std::to_string(static_cast<int>(d.y)) + ")");
  }
  void on_pointer_drag_over() override { note("dragover"); }
  void on_pointer_drag_out() override { note("dragout"); }

 private:
  void note(const std::string& what) { journal_->push_back(object().name() + ":" + what); }
  std::vector<std::string>* journal_;
};

class PointerTest : public EngineFixture {
 protected:
  // A widget of 100 x 100 centred at `at` that takes hits and records its pointer calls.
  Object& widget(const std::string& name, Vec2 at, int depth = 0) {
    Object& o = scene().create(name);
    o.set_local_position({at.x, at.y, 0});
    auto& s = o.add_component<Sprite>();
    s.set_raycast_target(true);
    s.set_depth(depth);
    o.add_component<PointerProbe>(&journal);
    return o;
  }
  void mouse(PointerEvent::Kind kind, Vec2 at) {
    runtime.pointer().queue({kind, 100, at, true});
    backend.run_frame();
  }
  // A key of the computer's keyboard pressed and let go, a frame each; whether a button took it.
  bool tap(char k) {
    const bool pressed = keys.press(k, runtime);
    backend.run_frame();
    keys.release(k, runtime);
    backend.run_frame();
    return pressed;
  }
  std::vector<std::string> journal;
  ShortcutKeys keys;
};

TEST_F(PointerTest, ClickNeedsDownAndUpOnTheSameWidget) {
  widget("a", {0, 0});
  widget("b", {300, 0});
  backend.run_frame();
  backend.tap({10, 10});
  EXPECT_THAT(journal, ElementsAre("a:down", "a:up", "a:click"));

  journal.clear();
  backend.pointer_down({0, 0});
  backend.run_frame();
  backend.pointer_up({300, 0});
  backend.run_frame();
  EXPECT_THAT(journal, ElementsAre("a:down", "a:up")) << "released over another widget";

  journal.clear();
  backend.tap({150, 0});  // between the two
  EXPECT_TRUE(journal.empty());
}

TEST_F(PointerTest, HigherPanelAboveAButtonBlocksItsClick) {
  Object& button_object = widget("button", {0, 0}, 1);
  int clicks = 0;
  button_object.add_component<Button>().click_calls.push_back([&] { ++clicks; });
  Object& panel = scene().create("panel");
  auto& cover = panel.add_component<Sprite>();
  cover.set_size({1280, 720});
  cover.set_raycast_target(true);
  cover.set_depth(5);
  backend.run_frame();

  backend.tap(button_object);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(runtime.pointer().hit_test({0, 0}), &panel);

  cover.set_raycast_target(false);  // a picture that takes no hits blocks nothing
  backend.tap(button_object);
  EXPECT_EQ(clicks, 1);
  panel.set_active(false);
  cover.set_raycast_target(true);
  backend.tap(button_object);
  EXPECT_EQ(clicks, 2) << "an inactive panel blocks nothing";
}

TEST_F(PointerTest, EqualDepthsGoToTheLaterWidget) {
  widget("first", {0, 0});
  Object& second = widget("second", {20, 0});
  EXPECT_EQ(runtime.pointer().hit_test({10, 0}), &second);
}

TEST_F(PointerTest, TwoQuickClicksMakeADoubleClick) {
  widget("a", {0, 0});
  widget("b", {300, 0});
  backend.run_frame();
  backend.tap({0, 0});
  backend.tap({0, 0});
  EXPECT_EQ(count_of(journal, "a:double"), 1u);
  backend.tap({0, 0});
  EXPECT_EQ(count_of(journal, "a:double"), 1u) << "a third click starts over";

  journal.clear();
  backend.run_seconds(1);
  backend.tap({0, 0});
  backend.run_seconds(0.5);
  backend.tap({0, 0});
  EXPECT_EQ(count_of(journal, "a:double"), 0u) << "too slow";
  backend.tap({300, 0});
  EXPECT_EQ(count_of(journal, "b:double"), 0u) << "clicks on two widgets";
}

TEST_F(PointerTest, DragReportsDeltasAndDragOverAndOut) {
  widget("a", {0, 0});
  widget("b", {300, 0});
  backend.run_frame();
  backend.pointer_down({0, 0});
  backend.pointer_move({10, 5});
  backend.pointer_move({10, 5});  // no movement, no drag
  backend.pointer_move({300, 0});
  backend.pointer_move({0, 0});
  backend.pointer_up({0, 0});
  backend.run_frame();
  EXPECT_THAT(journal, ElementsAre("a:down", "a:drag(10,5)", "a:drag(290,-5)", "b:dragover",
                                   "a:drag(-300,0)", "b:dragout", "a:up", "a:click"));
}

TEST_F(PointerTest, SliderFollowsPressAndDrag) {
  Object& track = scene().create("track");
  auto& sprite = track.add_component<Sprite>();
  sprite.set_size({200, 20});  // x from -100 to 100
  sprite.set_raycast_target(true);
  auto& slider = track.add_component<Slider>();
  backend.run_frame();
  backend.pointer_down({50, 0});
  backend.run_frame();
  EXPECT_FLOAT_EQ(slider.value(), 0.75f);
  backend.pointer_move({-50, 0});
  backend.run_frame();
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  backend.pointer_move({-400, 0});
  backend.pointer_up({-400, 0});
  backend.run_frame();
  EXPECT_EQ(slider.value(), 0.0f);
}

TEST_F(PointerTest, OnlyTheMouseHovers) {
  widget("a", {0, 0});
  widget("b", {300, 0});
  backend.run_frame();
  backend.pointer_move({0, 0});
  backend.tap({0, 0});
  EXPECT_EQ(count_of(journal, "a:hover"), 0u) << "a finger does not hover";

  journal.clear();
  backend.run_seconds(1);  // the finger's tap is no longer half of a double click
  mouse(PointerEvent::Kind::Move, {0, 0});
  mouse(PointerEvent::Kind::Move, {10, 0});
  mouse(PointerEvent::Kind::Move, {300, 0});
  mouse(PointerEvent::Kind::Move, {600, 0});
  EXPECT_THAT(journal, ElementsAre("a:hover", "a:unhover", "b:hover", "b:unhover"));

  journal.clear();
  mouse(PointerEvent::Kind::Move, {0, 0});
  mouse(PointerEvent::Kind::Down, {0, 0});
  mouse(PointerEvent::Kind::Up, {0, 0});
  EXPECT_THAT(journal, ElementsAre("a:hover", "a:down", "a:up", "a:click"));
}

TEST_F(PointerTest, AMouseDragReleasedOverAnotherWidgetHoversIt) {
  widget("a", {0, 0});
  widget("b", {300, 0});
  backend.run_frame();
  mouse(PointerEvent::Kind::Move, {0, 0});
  mouse(PointerEvent::Kind::Down, {0, 0});
  mouse(PointerEvent::Kind::Move, {300, 0});
  mouse(PointerEvent::Kind::Up, {300, 0});
  EXPECT_THAT(journal, ElementsAre("a:hover", "a:down", "a:drag(300,0)", "b:dragover", "a:up",
                                   "a:unhover", "b:hover"));
}

// A button that a click hides (a menu that opens a panel) is not hovered any more: it comes
// back unlit, and lights when the mouse is over it again.
TEST_F(PointerTest, AButtonHiddenUnderTheMouseComesBackUnhovered) {
  Object& a = widget("a", {0, 0});
  Button& button = a.add_component<Button>();
  button.click_calls.emplace_back([&] { a.set_active(false); });
  backend.run_frame();
  mouse(PointerEvent::Kind::Move, {0, 0});
  ASSERT_EQ(button.state(), Button::State::Hover);
  mouse(PointerEvent::Kind::Down, {0, 0});
  mouse(PointerEvent::Kind::Up, {0, 0});
  ASSERT_FALSE(a.active_self());
  backend.run_frame();
  a.set_active(true);
  backend.run_frame();
  EXPECT_EQ(button.state(), Button::State::Normal);
  mouse(PointerEvent::Kind::Move, {10, 0});
  EXPECT_EQ(button.state(), Button::State::Hover);
}

TEST_F(PointerTest, TwoPointersPressTwoWidgetsAtOnce) {
  widget("a", {0, 0});
  widget("b", {300, 0});
  backend.run_frame();
  backend.pointer_down({0, 0}, 1);
  backend.pointer_down({300, 0}, 2);
  backend.run_frame();
  EXPECT_EQ(runtime.pointer().pointers_down(), 2u);
  backend.pointer_up({300, 0}, 2);
  backend.pointer_up({0, 0}, 1);
  backend.run_frame();
  EXPECT_THAT(journal, ElementsAre("a:down", "b:down", "b:up", "b:click", "a:up", "a:click"));
  EXPECT_EQ(runtime.pointer().pointers_down(), 0u);
}

TEST_F(PointerTest, InputArrivesBetweenFixedStepsAndFrameCalls) {
  std::vector<std::string> order;
  Object& a = widget("a", {0, 0});
  struct Clicks : Cloneable<Clicks>, PointerReceiver {
    std::vector<std::string>* order = nullptr;
    void on_pointer_click() override { order->push_back("click"); }
  };
  a.add_component<Clicks>().order = &order;
  a.add_component<Recorder>("a", &order);
  backend.run_frame();
  backend.pointer_down({0, 0});
  backend.run_frame();
  order.clear();
  backend.pointer_up({0, 0});
  backend.run_frame();
  EXPECT_THAT(order, ElementsAre("a:fixed", "click", "a:frame"));
}

TEST_F(PointerTest, WidgetDestroyedWhileHeldGetsNoClick) {
  Object& a = widget("a", {0, 0});
  backend.run_frame();
  backend.pointer_down({0, 0});
  backend.run_frame();
  scene().destroy(a);
  backend.pointer_up({0, 0});
  backend.run_frames(2);
  EXPECT_THAT(journal, ElementsAre("a:down"));
}

// A shortcut key presses its button, the topmost one that shows it; a button covered by another
// panel is out of the keyboard's reach as it is out of the mouse's, and its key presses
// nothing, least of all what covers it.
TEST_F(PointerTest, AShortcutPressesOnlyAButtonItCanReach) {
  Object& key = widget("key", {0, 0});
  key.add_component<Button>().set_shortcut('d');
  Object& back = widget("back", {300, 0}, 1);
  back.add_component<Button>().set_shortcut('\x1b');
  Object& pause = widget("pause", {300, 0}, 0);
  pause.add_component<Button>().set_shortcut('\x1b');
  backend.run_frame();
  EXPECT_TRUE(tap('d'));
  EXPECT_TRUE(tap('\x1b'));
  EXPECT_THAT(journal,
              ElementsAre("key:down", "key:up", "key:click", "back:down", "back:up", "back:click"));

  // A list opens over the key and the back button is hidden: the covered ones press nothing.
  journal.clear();
  Object& list = widget("list", {0, 0}, 5);
  back.set_active(false);
  backend.run_frame();
  EXPECT_FALSE(tap('d'));
  EXPECT_EQ(find_shortcut_target(runtime, 'd'), nullptr);
  EXPECT_TRUE(tap('\x1b')) << "the pause button, uncovered, is reached";
  EXPECT_THAT(journal, ElementsAre("pause:down", "pause:up", "pause:click"));
  scene().destroy(list);
}

// Without a mouse, the arrow keys walk a focus over the buttons a press can reach, shown in
// their Hover look, and Enter presses the focused one; before any arrow, Enter keeps pressing
// the screen's default button. Buttons that only code sets (the piano's keys) take no focus.
TEST_F(PointerTest, ArrowKeysMoveAFocusThatEnterPresses) {
  Object& a = widget("a", {-300, 100});
  Object& b = widget("b", {300, 100});
  Object& c = widget("c", {-300, -100});
  Object& play = widget("play", {-300, -300});
  for (Object* o : {&a, &b, &c}) o->add_component<Button>();
  play.add_component<Button>().set_shortcut('\r');
  Object& key = widget("key", {300, -100});
  key.add_component<Button>().set_automatic_states(false);
  backend.run_frame();
  auto look = [](Object& o) { return o.component<Button>().state(); };

  tap('\r');
  EXPECT_THAT(journal, ElementsAre("play:down", "play:up", "play:click"));
  journal.clear();

  tap(ShortcutKeys::kUp);  // the first arrow focuses the default button
  EXPECT_EQ(look(play), Button::State::Hover);
  tap(ShortcutKeys::kUp);
  EXPECT_EQ(look(play), Button::State::Normal);
  EXPECT_EQ(look(c), Button::State::Hover) << "the nearest button above";
  tap(ShortcutKeys::kRight);
  EXPECT_EQ(look(c), Button::State::Normal);
  EXPECT_EQ(look(b), Button::State::Hover) << "the key beside it takes no focus";
  tap(ShortcutKeys::kUp);
  EXPECT_EQ(look(b), Button::State::Hover) << "nothing above: the focus stays";
  EXPECT_TRUE(journal.empty()) << "moving the focus presses nothing";
  tap('\r');
  EXPECT_THAT(journal, ElementsAre("b:down", "b:up", "b:click"));

  // Covered by a panel, the focus is gone: Enter presses the default button again.
  journal.clear();
  widget("panel", {300, 100}, 5);
  backend.run_frame();
  tap('\r');
  EXPECT_THAT(journal, ElementsAre("play:down", "play:up", "play:click"));
}

// A slider takes the focus too: Left and Right then move its value by a tenth, as a drag would,
// and Up and Down leave it.
TEST_F(PointerTest, AFocusedSliderMovesWithLeftAndRight) {
  Object& close = widget("close", {0, -200});
  close.add_component<Button>();
  Object& track = widget("volume", {0, 0});
  Slider& volume = track.add_component<Slider>();
  volume.set_value(0.5f);
  backend.run_frame();
  tap(ShortcutKeys::kDown);  // the first arrow focuses the topmost button or slider
  for (int k = 0; k < 2; ++k) tap(ShortcutKeys::kRight);
  EXPECT_FLOAT_EQ(volume.value(), 0.7f);
  for (int k = 0; k < 7; ++k) tap(ShortcutKeys::kLeft);
  EXPECT_EQ(volume.value(), 0) << "exactly silent";
  tap(ShortcutKeys::kLeft);
  EXPECT_EQ(volume.value(), 0);
  tap(ShortcutKeys::kDown);
  EXPECT_EQ(close.component<Button>().state(), Button::State::Hover);
  tap(ShortcutKeys::kLeft);
  EXPECT_FLOAT_EQ(volume.value(), 0) << "the focus left the slider";
  EXPECT_TRUE(journal.empty()) << "the keys pressed nothing";
}

}  // namespace
}  // namespace podium::testing
