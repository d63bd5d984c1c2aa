// Device facts, the seeded random numbers and the log.
#include <gtest/gtest.h>

#include <set>

#include "platform/device.h"
#include "platform/log.h"
#include "tests/platform/platform_test_support.h"

namespace podium::testing {
namespace {

TEST(Device, FactsAndSettings) {
  Runtime rt;
  EXPECT_FALSE(rt.device().model.empty());
  rt.device().sleep_timeout = Device::kNeverSleep;
  rt.device().run_in_background = true;
  EXPECT_EQ(rt.device().sleep_timeout, -1);
  EXPECT_NE(Device::kNeverSleep, Device::kSystemSleep);
}

TEST(RandomRange, IsHalfOpenAndCoversTheRange) {
  Random r(42);
  std::set<int> seen;
  for (int k = 0; k < 2000; ++k) {
    const int v = r.range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.range(4, 5), 4);
  EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its low end";
  EXPECT_EQ(r.range(6, 2), 6);
}

TEST(RandomRange, SameSeedSameSequence) {
  Random a(7), b(7), c(8);
  std::vector<int> sa, sb, sc;
  for (int k = 0; k < 50; ++k) {
    sa.push_back(a.range(0, 1000));
    sb.push_back(b.range(0, 1000));
    sc.push_back(c.range(0, 1000));
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
  a.seed(7);
  EXPECT_EQ(a.range(0, 1000), sa[0]);

  RuntimeOptions options;
  options.seed = 7;
  Runtime rt(options);
  EXPECT_EQ(rt.random().range(0, 1000), sa[0]) << "the runtime's seed is the option";
}

TEST(LogCapture, KeepsSingleLinesAndPassesThemToTheSink) {
  Log log;
  std::vector<std::string> sunk;
  log.set_sink([&](std::string_view line) { sunk.emplace_back(line); });
  log.write("first");
  log.write("two\nlines");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"first", "two lines"}));
  EXPECT_EQ(sunk, log.lines());
  log.clear();
  EXPECT_TRUE(log.lines().empty());
  log.set_sink(nullptr);
  log.write("quiet");
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(LogCapture, ComponentFaultIsOneLineNamingTheObject) {
  struct Faulty : Cloneable<Faulty> {
    void on_frame() override { throw std::runtime_error("no such child"); }
  };
  Runtime rt;
  rt.log().set_sink(nullptr);
  rt.scene().create("MainScript").add_component<Faulty>();
  HeadlessBackend hb(rt);
  hb.run_frames(2);
  ASSERT_EQ(rt.log().lines().size(), 2u) << "one line per faulty call; the frames go on";
  EXPECT_NE(rt.log().lines()[0].find("MainScript"), std::string::npos);
  EXPECT_NE(rt.log().lines()[0].find("no such child"), std::string::npos);
}

// A reference followed after its target left the scene, in a frame call and in the call made
// when the object stops being active: each is one logged fault blamed on the component that
// followed it, and the game goes on.
TEST(LogCapture, FollowingAGoneReferenceIsALoggedFaultOfTheFollower) {
  struct Follower : Cloneable<Follower> {
    ObjectRef target;
    Ref<Component> part;
    void on_frame() override {
      if (runtime().clock().frame_count() >= 3) (void)target->name();
    }
    void on_deactivate() override { (void)(*part).object(); }
  };
  struct Part : Cloneable<Part> {};
  Runtime rt;
  rt.log().set_sink(nullptr);
  Object& gone = rt.scene().create("Gone");
  Component& part = gone.add_component<Part>();
  Object& follower = rt.scene().create("Follower");
  Follower& f = follower.add_component<Follower>();
  f.target = gone;
  f.part = Ref<Component>(part);
  HeadlessBackend hb(rt);
  hb.run_frame();
  rt.scene().destroy(gone);
  hb.run_frames(2);
  follower.set_active(false);
  EXPECT_THROW((void)*f.target, EmptyRefError);
  EXPECT_EQ(f.target.get(), nullptr) << "get still reads empty";
  ASSERT_EQ(rt.log().lines().size(), 2u);
  for (const std::string& line : rt.log().lines()) {
    EXPECT_EQ(line.rfind(std::string(Runtime::kFaultLinePrefix) + "Follower\"", 0), 0u) << line;
    EXPECT_NE(line.find("target was gone"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace podium::testing
