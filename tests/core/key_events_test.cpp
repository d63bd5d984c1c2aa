#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core_test_support.h"

namespace podium::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The key component turns pointer callbacks and the runtime's start and fixed-step calls
// into class-wide events.
class KeyEventsTest : public CoreFixture {
 protected:
  // The journal without the entries of the per-step and start events.
  std::vector<std::string> widget_events() const {
    std::vector<std::string> out;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(out), [](const auto& e) {
      return e.find(":fixed:") == std::string::npos && e.find(":start:") == std::string::npos;
    });
    return out;
  }
  long count(const std::string& entry) const {
    return std::count(journal.begin(), journal.end(), entry);
  }
};

TEST_F(KeyEventsTest, EachPointerCallbackRaisesItsEvent) {
  struct Case {
    const char* name;
    std::function<void(Core_button&)> callback;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"click", [](Core_button& k) { k.on_pointer_click(); }, "P:click:K"},
      {"double click", [](Core_button& k) { k.on_pointer_double_click(); }, "P:double:K"},
      {"press", [](Core_button& k) { k.on_pointer_press(true); }, "P:press:K:true"},
      {"release", [](Core_button& k) { k.on_pointer_press(false); }, "P:press:K:false"},
      {"hover on", [](Core_button& k) { k.on_pointer_hover(true); }, "P:hover:K:true"},
      {"hover off", [](Core_button& k) { k.on_pointer_hover(false); }, "P:hover:K:false"},
      {"drag",
       [](Core_button& k) {
         k.on_pointer_drag({3, -4});
       },
       "P:drag:K:3,-4"},
      {"drag over", [](Core_button& k) { k.on_pointer_drag_over(); }, "P:dragover:K"},
      {"drag out", [](Core_button& k) { k.on_pointer_drag_out(); }, "P:dragout:K"},
  };
  Probe& probe = add_probe("P", 11);
  add_probe("Other", 12);  // subscribed, never associated: never reacts
  Object& key = add_key("K");
  runtime->start_scene();
  probe.Associate(key, "f");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    c.callback(key_of(key));
    EXPECT_THAT(journal, ElementsAre(c.expected));
  }
}

TEST_F(KeyEventsTest, PointerPressAndReleaseRaisePressTrueThenFalse) {
  Probe& probe = add_probe("P", 1);
  Object& key = add_key("K", 300);
  runtime->start_scene();
  probe.Associate(key, "PressGameKey");
  const Vec2 centre = HeadlessBackend::centre_of(key);

  backend->pointer_down(centre);
  backend->run_frame();
  EXPECT_THAT(widget_events(), ElementsAre("P:press:K:true"));
  backend->pointer_up(centre);
  backend->run_frame();
  EXPECT_THAT(widget_events(), ElementsAre("P:press:K:true", "P:press:K:false", "P:click:K"));
}

TEST_F(KeyEventsTest, PointerDragRaisesDragDragOverAndDragOut) {
  Probe& probe = add_probe("P", 1);
  Object& from = add_key("From", 0);
  Object& onto = add_key("Onto", 300);
  runtime->start_scene();
  probe.Associate(from, "");
  probe.Associate(onto, "");

  backend->pointer_down({0, 0});
  backend->pointer_move({30, 10});   // still on From
  backend->pointer_move({300, 10});  // onto the other key
  backend->pointer_move({600, 10});  // off both
  backend->run_frame();
  EXPECT_THAT(widget_events(),
              ElementsAre("P:press:From:true", "P:drag:From:30,10", "P:drag:From:270,0",
                          "P:dragover:Onto", "P:drag:From:300,0", "P:dragout:Onto"));
}

TEST_F(KeyEventsTest, StartIsRaisedOnceAfterEveryCreation) {
  Probe& probe = add_probe("P", 1);
  Object& key = add_key("K");
  // Associated through the controller's scene data, so at its creation.
  probe.buttons = {key};
  probe.functions = {"f"};
  runtime->start_scene();
  backend->run_frames(3);
  EXPECT_EQ(count("P:start:K"), 1);
}

TEST_F(KeyEventsTest, TwelveActiveKeysRaiseTwelveFixedUpdatesPerStep) {
  Probe& probe = add_probe("P", 1);
  std::vector<Object*> keys;
  for (int k = 0; k < 12; ++k) {
    keys.push_back(&add_key("Key" + std::to_string(k), 120.0f * static_cast<float>(k)));
    probe.buttons.emplace_back(*keys.back());
  }
  runtime->start_scene();
  backend->run_frames(10);
  const auto steps = static_cast<long>(runtime->clock().fixed_step_count());
  ASSERT_GT(steps, 0);
  for (Object* key : keys) EXPECT_EQ(count("P:fixed:" + key->name()), steps) << key->name();
  EXPECT_THAT(widget_events(), IsEmpty());

  // An inactive key raises nothing.
  journal.clear();
  keys[0]->set_active(false);
  const auto before = runtime->clock().fixed_step_count();
  backend->run_frames(5);
  const auto more = static_cast<long>(runtime->clock().fixed_step_count() - before);
  EXPECT_EQ(count("P:fixed:Key0"), 0);
  EXPECT_EQ(static_cast<long>(journal.size()), 11 * more);
}

// Controllers that declare only some reactions, themselves or through a class between them and
// Core: raises pass by the receivers whose reaction is Core's empty one, never the others.
class Counting : public Core {
 public:
  int clicks = 0;
  int steps = 0;
  void _OnClick(Object& /*obj*/) override { ++clicks; }
};
class StepsOnly : public Cloneable<StepsOnly, Core> {
 public:
  int steps = 0;
  void _OnFixedUpdate(Object& /*obj*/) override { ++steps; }
};
class ClicksInherited : public Cloneable<ClicksInherited, Counting> {
 public:
  void _OnFixedUpdate(Object& /*obj*/) override { ++steps; }
};

TEST_F(KeyEventsTest, ReactionsDeclaredBelowCoreAreCalledWhereverDeclared) {
  auto holder = std::make_unique<Object>("Controllers");
  auto& steps_only = holder->add_component<StepsOnly>();
  steps_only.number = 1;
  auto& inherited = holder->add_component<ClicksInherited>();
  inherited.number = 2;
  scene().adopt(std::move(holder));
  Object& key = add_key("K");
  runtime->start_scene();
  steps_only.Associate(key, "f");
  inherited.Associate(key, "g");
  backend->run_frames(4);
  key_of(key).on_pointer_click();
  const auto steps = static_cast<int>(runtime->clock().fixed_step_count());
  ASSERT_GT(steps, 0);
  EXPECT_EQ(steps_only.steps, steps);
  EXPECT_EQ(inherited.steps, steps);
  EXPECT_EQ(inherited.clicks, 1);
  // Of the keys' own subscriptions and the controllers', only these three are called.
  EXPECT_EQ(Core_button::WasFixedUpdate.size(), 3u);
  EXPECT_TRUE(Core_button::WasClick.reaches_anyone());
  EXPECT_FALSE(Core_button::WasPress.reaches_anyone());
}

}  // namespace
}  // namespace podium::testing
