#include "core/class_event.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ref.h"

namespace podium {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A minimal target: it records its calls in a shared journal and can act during a raise.
struct Target {
  std::string id;
  std::vector<std::string>* journal = nullptr;
  std::function<void(Target&)> during_raise;
  LifeToken token;

  const LifeToken& life() const { return token; }
  void hit(int value) {
    journal->push_back(id + std::to_string(value));
    if (during_raise) during_raise(*this);
  }
  void other(int value) { journal->push_back(id + "other" + std::to_string(value)); }
};

using Event = ClassEvent<Target, void(int)>;

class ClassEventTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;
  Target a{"a", &journal, {}, {}};
  Target b{"b", &journal, {}, {}};
  Event event;
};

TEST_F(ClassEventTest, RaiseWithoutSubscriptionsDoesNothing) {
  event.raise(1);
  event.unsubscribe(a, &Target::hit);
  event.raise(2);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(event.size(), 0u);
}

TEST_F(ClassEventTest, CallsInSubscriptionOrderOncePerCopy) {
  event.subscribe(b, &Target::hit);
  event.subscribe(a, &Target::hit);
  event.subscribe(b, &Target::hit);
  event.raise(7);
  EXPECT_THAT(journal, ElementsAre("b7", "a7", "b7"));
}

TEST_F(ClassEventTest, IdleSubscriptionsKeepTheirPlaceButAreNeverCalled) {
  EXPECT_FALSE(event.reaches_anyone());
  event.subscribe(a, &Target::hit, /*idle=*/true);
  event.subscribe(b, &Target::hit, /*idle=*/true);
  EXPECT_FALSE(event.reaches_anyone());
  event.raise(1);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(event.size(), 2u);

  // A called subscription between them is called in its place; unsubscribing the idle pair
  // takes the last equal pair as for any other.
  event.subscribe(a, &Target::other);
  event.subscribe(a, &Target::hit, /*idle=*/true);
  EXPECT_TRUE(event.reaches_anyone());
  event.raise(2);
  EXPECT_THAT(journal, ElementsAre("aother2"));
  event.unsubscribe(a, &Target::hit);
  event.unsubscribe(a, &Target::other);
  EXPECT_EQ(event.size(), 2u);
  EXPECT_FALSE(event.reaches_anyone());
  event.subscribe(b, &Target::hit);
  EXPECT_TRUE(event.reaches_anyone());
  event.unsubscribe_all(b);
  event.unsubscribe_all(a);
  EXPECT_FALSE(event.reaches_anyone());
  EXPECT_EQ(event.size(), 0u);
}

TEST_F(ClassEventTest, UnsubscribeRemovesOnlyTheLastEqualPair) {
  struct Case {
    const char* name;
    std::function<void(Event&, Target&, Target&)> unsubscribe;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      // [a.hit, b.hit, a.hit, a.other]: the last a.hit goes, the first stays in front of b.
      {"last copy of the pair",
       [](Event& e, Target& a, Target&) { e.unsubscribe(a, &Target::hit); },
       {"a1", "b1", "aother1"}},
      // Same target, other receiver: only that receiver's pair matches.
      {"receiver must match",
       [](Event& e, Target& a, Target&) { e.unsubscribe(a, &Target::other); },
       {"a1", "b1", "a1"}},
      // Same receiver, other target that was never subscribed with it: unchanged.
      {"absent pair",
       [](Event& e, Target&, Target& b) { e.unsubscribe(b, &Target::other); },
       {"a1", "b1", "a1", "aother1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Event e;
    journal.clear();
    e.subscribe(a, &Target::hit);
    e.subscribe(b, &Target::hit);
    e.subscribe(a, &Target::hit);
    e.subscribe(a, &Target::other);
    c.unsubscribe(e, a, b);
    e.raise(1);
    EXPECT_EQ(journal, c.expected);
  }
}

TEST_F(ClassEventTest, ChangesDuringARaiseAffectOnlyLaterRaises) {
  // a subscribes b and unsubscribes itself while the first raise is running.
  a.during_raise = [&](Target& self) {
    event.subscribe(b, &Target::hit);
    event.unsubscribe(self, &Target::hit);
    self.during_raise = nullptr;
  };
  Target c{"c", &journal, {}, {}};
  event.subscribe(a, &Target::hit);
  event.subscribe(c, &Target::hit);
  // c unsubscribes itself during the raise but is still called in it.
  c.during_raise = [&](Target& self) {
    event.unsubscribe(self, &Target::hit);
    self.during_raise = nullptr;
  };
  event.raise(1);
  EXPECT_THAT(journal, ElementsAre("a1", "c1"));
  journal.clear();
  event.raise(2);
  EXPECT_THAT(journal, ElementsAre("b2"));
}

// A raise from inside a receiver, after a change, walks the newer list, while the raise under
// way goes on with the list it began with, which stays alive until it is done.
TEST_F(ClassEventTest, NestedRaiseAfterAChangeWalksTheNewerListAndTheOuterItsOwn) {
  Target c{"c", &journal, {}, {}};
  bool nested = false;
  a.during_raise = [&](Target&) {
    if (std::exchange(nested, true)) return;
    event.subscribe(b, &Target::hit);
    event.unsubscribe(c, &Target::hit);
    event.raise(9);
  };
  event.subscribe(a, &Target::hit);
  event.subscribe(c, &Target::hit);
  event.raise(1);
  EXPECT_THAT(journal, ElementsAre("a1", "a9", "b9", "c1"));
  journal.clear();
  event.raise(2);
  EXPECT_THAT(journal, ElementsAre("a2", "b2"));
}

TEST_F(ClassEventTest, TargetGoneDuringARaiseIsSkipped) {
  auto doomed = std::make_unique<Target>(Target{"d", &journal, {}, {}});
  a.during_raise = [&](Target&) {
    event.unsubscribe_all(*doomed);
    doomed.reset();
  };
  event.subscribe(a, &Target::hit);
  event.subscribe(*doomed, &Target::hit);
  event.subscribe(b, &Target::hit);
  event.raise(3);
  EXPECT_THAT(journal, ElementsAre("a3", "b3"));
}

TEST_F(ClassEventTest, UnsubscribeAllRemovesEveryPairOfTheTarget) {
  event.subscribe(a, &Target::hit);
  event.subscribe(b, &Target::hit);
  event.subscribe(a, &Target::other);
  event.subscribe(a, &Target::hit);
  event.unsubscribe_all(a);
  event.raise(4);
  EXPECT_THAT(journal, ElementsAre("b4"));
}

TEST_F(ClassEventTest, ConcurrentChangesAreNeverLost) {
  // Each thread adds its pairs and removes half of them again; a lost compare-and-swap
  // would leave a wrong count.
  constexpr int kThreads = 8;
  constexpr int kRounds = 300;
  std::vector<std::unique_ptr<Target>> targets;
  for (int t = 0; t < kThreads; ++t)
    targets.push_back(std::make_unique<Target>(Target{"t", &journal, {}, {}}));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int r = 0; r < kRounds; ++r) {
        event.subscribe(*targets[t], &Target::hit);
        if (r % 2 == 1) event.unsubscribe(*targets[t], &Target::hit);
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(event.size(), static_cast<std::size_t>(kThreads * kRounds / 2));
}

}  // namespace
}  // namespace podium
