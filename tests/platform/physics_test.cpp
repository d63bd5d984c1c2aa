// Trigger zones and box colliders: entry once per overlap, stay after, reports after steps.
#include <gtest/gtest.h>

#include "platform/physics.h"
#include "tests/platform/platform_test_support.h"

namespace podium::testing {
namespace {

using ::testing::ElementsAre;

// Records what the zone reports, with the fixed step it came after (counting from 0).
class ZoneProbe : public Cloneable<ZoneProbe>, public TriggerReceiver {
 public:
  std::vector<std::string> events;
  void on_trigger_enter(BoxCollider& other) override { note("enter", other); }
  void on_trigger_stay(BoxCollider& other) override { note("stay", other); }

 private:
  void note(const char* what, BoxCollider& other) {
    events.push_back(std::string(what) + ":" + other.object().name() + "@" +
                     std::to_string(runtime().clock().fixed_step_count()));
  }
};

class TriggerTest : public EngineFixture {
 protected:
  TriggerTest() {
    Object& zone_object = scene().create("zone");
    zone_object.set_local_position({0, 0, 0});
    auto& zone = zone_object.add_component<TriggerZone>();
    zone.size = {20, 100};
    probe = &zone_object.add_component<ZoneProbe>();
    Object& note = scene().create("note");
    note.set_local_position({100, 0, 0});
    collider = &note.add_component<BoxCollider>();
    collider->size = {10, 10};
  }
  // Moves the note left by 10 units every fixed step, from x = 100.
  void move_note_every_step() {
    note_mover = &collider->object().add_component<Recorder>("mover", nullptr);
    note_mover->when_fixed_step = [](Recorder& r) {
      Vec3 p = r.object().local_position();
      p.x -= 10;
      r.object().set_local_position(p);
    };
  }
  ZoneProbe* probe = nullptr;
  BoxCollider* collider = nullptr;
  Recorder* note_mover = nullptr;
};

TEST_F(TriggerTest, EntryOnceThenStayOnEveryStepOfTheOverlap) {
  // The note overlaps the zone while |x| < 15: x = 10, 0, -10 after steps 8, 9 and 10.
  move_note_every_step();
  backend.run_frames(14);
  EXPECT_THAT(probe->events, ElementsAre("enter:note@8", "stay:note@9", "stay:note@10"));
}

TEST_F(TriggerTest, ReportsComeAfterTheStepThatMovedTheCollider) {
  std::vector<std::string> order;
  Object& zone = probe->object();
  auto& watcher = zone.add_component<Recorder>("watcher", &order);
  (void)watcher;
  struct Tap : Cloneable<Tap>, TriggerReceiver {
    std::vector<std::string>* order = nullptr;
    void on_trigger_enter(BoxCollider&) override { order->push_back("enter"); }
  };
  zone.add_component<Tap>().order = &order;
  collider->object().set_local_position({0, 0, 0});
  backend.run_frame();
  EXPECT_THAT(order, ElementsAre("watcher:create", "watcher:start", "watcher:fixed", "enter",
                                 "watcher:frame"));
}

TEST_F(TriggerTest, DisabledColliderIsNotSeenAndReEnablingGivesANewEntry) {
  collider->object().set_local_position({0, 0, 0});
  collider->set_enabled(false);
  backend.run_frames(3);
  EXPECT_TRUE(probe->events.empty());

  collider->set_enabled(true);
  backend.run_frames(2);
  collider->set_enabled(false);
  backend.run_frames(2);
  collider->set_enabled(true);
  backend.run_frame();
  EXPECT_THAT(probe->events, ElementsAre("enter:note@3", "stay:note@4", "enter:note@7"));
}

TEST_F(TriggerTest, InactiveColliderOrZoneReportsNothingAndStartsOverAfterwards) {
  collider->object().set_local_position({0, 0, 0});
  backend.run_frame();
  collider->object().set_active(false);
  backend.run_frames(2);
  collider->object().set_active(true);
  backend.run_frame();
  probe->object().set_active(false);
  backend.run_frames(2);
  probe->object().set_active(true);
  backend.run_frame();
  EXPECT_THAT(probe->events, ElementsAre("enter:note@0", "enter:note@3", "enter:note@6"));
}

TEST_F(TriggerTest, ZoneFollowsScaledParentsAndOffsets) {
  // A zone of 20 x 100 under a parent scaled 3 times spans x from -30 to 30.
  Object& parent = scene().create("parent");
  parent.set_local_scale({3, 3, 1});
  probe->object().set_parent(&parent);
  collider->object().set_local_position({30, 0, 0});  // its left edge at 25
  backend.run_frame();
  ASSERT_EQ(probe->events.size(), 1u);
  collider->offset = {20, 0};  // left edge at 45
  backend.run_frame();
  EXPECT_EQ(probe->events.size(), 1u);
}

TEST_F(TriggerTest, NoReportsWhileTimeStands) {
  collider->object().set_local_position({0, 0, 0});
  clock().set_time_scale(0);
  backend.run_frames(5);
  EXPECT_TRUE(probe->events.empty());
  clock().set_time_scale(1);
  backend.run_frame();
  EXPECT_THAT(probe->events, ElementsAre("enter:note@0"));
}

}  // namespace
}  // namespace podium::testing
