// The scene tree: creation before start, instantiation, parents, lookups and destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/widget.h"
#include "tests/platform/platform_test_support.h"

namespace podium::testing {
namespace {

using ::testing::ElementsAre;

// Checks how the object tree drives the components on it, from creation to removal. Many tests
// hang recorders on objects; these write entries such as "a1:create" or "a1:start" to a journal,
// and the tests compare the order or number of entries after running frames. Once the scene runs,
// creation and deactivation happen inside the call that causes them, starts wait for the frame
// loop, and a destroyed object leaves the tree at the end of a frame. The last tests cover
// component look-up, inherited hooks and the copying of widgets and physics kinds.
class SceneTest : public EngineFixture {};

TEST_F(SceneTest, LoadedSceneCreatesEveryComponentBeforeAnyStartInCreationOrder) {
  std::vector<std::string> journal;
  Object& a = scene().create("a");
  Object& b = scene().create("b", &a);
  Object& c = scene().create("c");
  add_recorder(b, journal, "b1");
  add_recorder(a, journal, "a1");
  add_recorder(c, journal, "c1");
  add_recorder(b, journal, "b2");
  EXPECT_TRUE(journal.empty()) << "nothing runs before the scene starts";

  // Creation follows the order in which components were added, across the whole scene and not
  // object by object: b1 comes before a1 although b is a child of a.
  runtime.start_scene();
  EXPECT_THAT(journal, ElementsAre("b1:create", "a1:create", "c1:create", "b2:create"));

  journal.clear();
  backend.run_frame();
  // Starts come before the fixed and frame entries of the same frame, so the first four entries
  // are enough. The size is checked first because the slice below needs four.
  ASSERT_GE(journal.size(), 4u);
  EXPECT_THAT(std::vector(journal.begin(), journal.begin() + 4),
              ElementsAre("b1:start", "a1:start", "c1:start", "b2:start"));
}

TEST_F(SceneTest, ComponentMadeDuringCreationIsStillCreatedBeforeAnyStart) {
  std::vector<std::string> journal;
  Object& a = scene().create("a");
  // The hook can be set after the component is added because creation waits for the scene to
  // start. It adds a component while the creation pass is under way, and that pass has to take in
  // the newcomer too.
  add_recorder(a, journal, "first").when_created = [&](Recorder& r) {
    add_recorder(r.object(), journal, "late");
  };
  add_recorder(scene().create("b"), journal, "second");
  backend.run_frame();
  const auto first_start = std::find(journal.begin(), journal.end(), "first:start");
  // Without this check a missing start would leave the iterator at the end, and the comparisons
  // below would pass for entries that exist.
  ASSERT_NE(first_start, journal.end());
  for (const char* created : {"first:create", "late:create", "second:create"})
    EXPECT_LT(std::find(journal.begin(), journal.end(), created), first_start) << created;
}

TEST_F(SceneTest, InactiveObjectIsCreatedWhenItFirstBecomesActive) {
  std::vector<std::string> journal;
  Object& parent = scene().create("parent");
  Object& child = scene().create("child", &parent);
  add_recorder(child, journal, "child");
  // The child's own flag stays on; the inactive parent alone holds back its creation, which then
  // happens inside the call that switches the parent on again.
  parent.set_active(false);
  backend.run_frame();
  EXPECT_TRUE(journal.empty());
  parent.set_active(true);
  EXPECT_THAT(journal, ElementsAre("child:create"));
  backend.run_frame();
  EXPECT_EQ(count_of(journal, "child:start"), 1u);
}

// A template with children, components, tags, names and local values.
std::unique_ptr<Object> make_template(std::vector<std::string>& journal) {
  // Built outside any scene, so nothing in it runs. The recorders write to the given journal, and
  // so do their copies, which makes the entries of an instantiated copy visible to the test.
  auto root = std::make_unique<Object>("Note");
  root->set_tag("notka");
  root->set_local_position({1, 2, 3});
  root->set_local_rotation({0, 0, 45});
  root->set_local_scale({2, 2, 1});
  add_recorder(*root, journal, "root");
  auto child = std::make_unique<Object>("Glyph");
  child->set_tag("glyph");
  child->set_local_position({5, 0, 0});
  add_recorder(*child, journal, "glyph");
  auto grandchild = std::make_unique<Object>("Sharp");
  grandchild->set_active(false);
  // Ownership passes to the parent and the local pointer is empty afterwards, so an object is set
  // up before it is moved and the tree is put together from the bottom up.
  child->add_child(std::move(grandchild));
  root->add_child(std::move(child));
  return root;
}

TEST_F(SceneTest, InstantiateMakesADeepIndependentCopy) {
  std::vector<std::string> journal;
  const auto prototype = make_template(journal);
  backend.run_frame();
  Object& copy = scene().instantiate(*prototype);

  EXPECT_NE(&copy, prototype.get());
  EXPECT_EQ(copy.name(), "Note");
  EXPECT_EQ(copy.tag(), "notka");
  EXPECT_EQ(copy.local_position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(copy.local_rotation(), (Vec3{0, 0, 45}));
  EXPECT_EQ(copy.local_scale(), (Vec3{2, 2, 1}));
  ASSERT_EQ(copy.child_count(), 1u);
  Object& glyph = copy.child(0);
  EXPECT_EQ(glyph.name(), "Glyph");
  EXPECT_EQ(glyph.tag(), "glyph");
  EXPECT_EQ(glyph.parent(), &copy);
  EXPECT_EQ(glyph.local_position(), (Vec3{5, 0, 0}));
  ASSERT_EQ(glyph.child_count(), 1u);
  EXPECT_FALSE(glyph.child(0).active_self());
  EXPECT_EQ(glyph.scene(), &scene());

  // The copy's components are its own and point at the copy.
  auto* r = copy.get_component<Recorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r, prototype->get_component<Recorder>());
  EXPECT_EQ(&r->object(), &copy);
  EXPECT_EQ(&glyph.component<Recorder>().object(), &glyph);

  // Changing the copy leaves the template alone.
  copy.set_name("Changed");
  glyph.set_local_position({9, 9, 9});
  EXPECT_EQ(prototype->name(), "Note");
  EXPECT_EQ(prototype->child(0).local_position(), (Vec3{5, 0, 0}));
  EXPECT_EQ(prototype->scene(), nullptr);
}

TEST_F(SceneTest, InstantiatedComponentsAreCreatedAtOnceAndStartedBeforeTheirFirstCall) {
  std::vector<std::string> journal;
  const auto prototype = make_template(journal);
  Object& spawner = scene().create("spawner");
  // The spawner writes to a journal of its own, so the exact match on the other one sees the
  // copy's entries alone.
  std::vector<std::string> spawned;
  add_recorder(spawner, spawned, "spawner").when_fixed_step = [&](Recorder& r) {
    // Makes one copy, in the second fixed step, while calls to the components are already under
    // way.
    if (r.runtime().clock().fixed_step_count() != 1) return;
    journal.clear();
    r.runtime().scene().instantiate(*prototype);
    // Read inside the hook: the copy is created before instantiate returns, parent first. The
    // grandchild has no recorder and adds no entry.
    EXPECT_THAT(journal, ElementsAre("root:create", "glyph:create"));
  };
  backend.run_frames(3);  // fixed steps 0, 1 and 2: the copy is made during step 1

  // Each copied component starts once, before its own first fixed step or frame.
  for (const std::string tag : {"root", "glyph"}) {
    const auto start = std::find(journal.begin(), journal.end(), tag + ":start");
    ASSERT_NE(start, journal.end()) << tag;
    EXPECT_EQ(count_of(journal, tag + ":start"), 1u);
    for (const std::string call : {":fixed", ":frame"})
      EXPECT_LT(start, std::find(journal.begin(), journal.end(), tag + call)) << tag << call;
  }
}

TEST_F(SceneTest, TemplateNeverRuns) {
  std::vector<std::string> journal;
  const auto prototype = make_template(journal);
  backend.run_frames(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(SceneTest, ParentChangeKeepsLocalValues) {
  Object& a = scene().create("a");
  a.set_local_position({100, 0, 0});
  a.set_local_scale({2, 2, 1});
  Object& b = scene().create("b");
  Object& moved = scene().create("moved", &a);
  moved.set_local_position({10, 20, 0});
  moved.set_local_rotation({0, 0, 30});
  moved.set_local_scale({3, 3, 3});

  // The local values stay and the world place changes: under a it was (100 + 2 * 10, 2 * 20) =
  // (120, 40), while under b, which has the default place, it is (10, 20).
  moved.set_parent(&b);
  EXPECT_EQ(moved.parent(), &b);
  EXPECT_EQ(a.child_count(), 0u);
  ASSERT_EQ(b.child_count(), 1u);
  EXPECT_EQ(&b.child(0), &moved);
  EXPECT_EQ(moved.local_position(), (Vec3{10, 20, 0}));
  EXPECT_EQ(moved.local_rotation(), (Vec3{0, 0, 30}));
  EXPECT_EQ(moved.local_scale(), (Vec3{3, 3, 3}));
  EXPECT_EQ(moved.world_position(), (Vec2{10, 20}));

  moved.set_parent(nullptr);
  EXPECT_EQ(moved.parent(), nullptr);
  EXPECT_EQ(moved.local_position(), (Vec3{10, 20, 0}));
  // An object without a parent is owned by the scene's list of roots, and a newly freed one goes
  // to its end.
  EXPECT_EQ(scene().roots().back().get(), &moved);

  EXPECT_THROW(a.set_parent(&a), std::logic_error);
}

// The world place is worked out once until something moves: every move of the object or of an
// ancestor, and every change of parent, shows at the next reading.
TEST_F(SceneTest, WorldPlaceFollowsEveryMoveOfTheObjectAndItsAncestors) {
  Object& top = scene().create("top");
  Object& middle = scene().create("middle", &top);
  Object& leaf = scene().create("leaf", &middle);
  Object& other = scene().create("other");
  other.set_local_position({-5, -5, 0});
  leaf.set_local_position({1, 2, 0});
  struct Step {
    const char* what;
    std::function<void()> change;
    Vec2 position;
    Vec2 scale;
  };
  // The steps build on one another: each starts from the tree that the one before it left, so the
  // expected values hold only in this order.
  const std::vector<Step> steps = {
      {"nothing yet", [] {}, {1, 2}, {1, 1}},
      {"the top moves",
       [&] {
         top.set_local_position({100, 50, 0});
       },
       {101, 52},
       {1, 1}},
      {"the top grows",
       [&] {
         // The parent's scale stretches the leaf's offset (1, 2) to (2, 6), so the leaf lies at
         // (102, 56).
         top.set_local_scale({2, 3, 1});
       },
       {102, 56},
       {2, 3}},
      {"the middle turns",
       [&] {
         // Scale is applied before rotation: the offset (2, 6) turned by 90 degrees is (-6, 2),
         // which puts the leaf at (94, 52). Rotating first would give (96, 53). The world scale is
         // a plain product and does not turn.
         middle.set_local_rotation({0, 0, 90});
       },
       {94, 52},
       {2, 3}},
      {"the leaf moves",
       [&] {
         leaf.set_local_position({0, 0, 0});
       },
       {100, 50},
       {2, 3}},
      {"the leaf grows",
       [&] {
         leaf.set_local_scale({2, 2, 1});
       },
       {100, 50},
       {4, 6}},
      {"the middle moves",
       [&] {
         middle.set_local_position({1, 1, 0});
       },
       {102, 53},
       {4, 6}},
      {"the leaf changes parent", [&] { leaf.set_parent(&other); }, {-5, -5}, {2, 2}},
      {"its old parent moves",
       [&] {
         // The leaf no longer hangs here and must not move. The new offset shows in the last step,
         // at (100 + 2 * 3, 50 + 3 * 3) = (106, 59).
         middle.set_local_position({3, 3, 0});
       },
       {-5, -5},
       {2, 2}},
      {"the leaf becomes a root", [&] { leaf.set_parent(nullptr); }, {0, 0}, {2, 2}},
      {"the leaf goes back under the middle", [&] { leaf.set_parent(&middle); }, {106, 59}, {4, 6}},
  };
  for (const Step& step : steps) {
    step.change();
    // Reading after each step matters: it leaves a worked-out place behind, which the next change
    // has to make void.
    const Vec2 position = leaf.world_position();
    // A turn by 90 degrees need not come out exact in floating point, so places get a tolerance.
    // The scales are products of small whole numbers and compare exactly.
    EXPECT_NEAR(position.x, step.position.x, 1e-4) << step.what;
    EXPECT_NEAR(position.y, step.position.y, 1e-4) << step.what;
    EXPECT_EQ(leaf.world_scale(), step.scale) << step.what;
  }

  // A copy is placed where its new parent puts it, not where its original was.
  Object& copy = scene().instantiate(leaf, &top);
  EXPECT_NEAR(copy.world_position().x, 100, 1e-4);
  EXPECT_NEAR(copy.world_position().y, 50, 1e-4);
}

// Moving an object between an inactive and an active parent changes its activity like
// switching the parent's flag would.
TEST_F(SceneTest, ParentChangeAcrossActivityCreatesAndDeactivates) {
  std::vector<std::string> journal;
  Object& hidden = scene().create("hidden");
  hidden.set_active(false);
  Object& shown = scene().create("shown");
  backend.run_frame();
  Object& moved = scene().create("moved", &hidden);
  add_recorder(moved, journal, "moved");
  backend.run_frame();
  EXPECT_TRUE(journal.empty());

  // The hidden parent had held creation back, so the move makes up for it at once; the start and
  // the frame call follow in the next frame.
  moved.set_parent(&shown);
  EXPECT_TRUE(moved.active_in_hierarchy());
  EXPECT_THAT(journal, ElementsAre("moved:create"));
  backend.run_frame();
  EXPECT_EQ(count_of(journal, "moved:start"), 1u);
  EXPECT_EQ(count_of(journal, "moved:frame"), 1u);

  moved.set_parent(&hidden);
  EXPECT_EQ(count_of(journal, "moved:deactivate"), 1u);
  moved.set_parent(nullptr);  // a root again, and so active
  backend.run_frame();
  EXPECT_EQ(count_of(journal, "moved:frame"), 2u);
}

TEST_F(SceneTest, ChildByIndexOutOfRangeThrows) {
  Object& a = scene().create("a");
  scene().create("x", &a);
  EXPECT_NO_THROW(a.child(0));
  EXPECT_THROW(a.child(1), std::out_of_range);
  EXPECT_THROW(a.child(0).child(0), std::out_of_range);
}

TEST_F(SceneTest, FindByNameSearchesDepthFirstFromTheRoots) {
  Object& a = scene().create("a");
  // The whole branch under a is searched before the next root, so this twin wins over the root of
  // the same name made below, although it lies deeper.
  Object& deep = scene().create("twin", &scene().create("mid", &a));
  scene().create("twin");
  Object& b = scene().create("b");
  EXPECT_EQ(scene().find("twin"), &deep);
  EXPECT_EQ(scene().find("b"), &b);
  EXPECT_EQ(scene().find("missing"), nullptr);
  EXPECT_EQ(a.find("a"), &a);
  EXPECT_EQ(b.find("twin"), nullptr);
}

TEST_F(SceneTest, ActivityFollowsTheAncestors) {
  std::vector<std::string> journal;
  Object& panel = scene().create("panel");
  Object& button = scene().create("button", &panel);
  add_recorder(panel, journal, "panel");
  add_recorder(button, journal, "button");
  backend.run_frame();
  journal.clear();

  panel.set_active(false);
  EXPECT_TRUE(button.active_self());
  EXPECT_FALSE(button.active_in_hierarchy());
  EXPECT_THAT(journal, ElementsAre("panel:deactivate", "button:deactivate"));
  backend.run_frame();
  EXPECT_EQ(count_of(journal, "button:frame"), 0u);

  // Switched off while already inactive through the panel, so it must stay inactive when the panel
  // comes back.
  button.set_active(false);
  panel.set_active(true);
  backend.run_frame();
  EXPECT_EQ(count_of(journal, "panel:frame"), 1u);
  EXPECT_EQ(count_of(journal, "button:frame"), 0u);
  EXPECT_EQ(count_of(journal, "panel:create"), 0u) << "a component is created only once";
}

// Destruction ---------------------------------------------------------------------------------

class DestroyTest : public EngineFixture {};

TEST_F(DestroyTest, DestroyNowIsInactiveAtOnceAndLeavesAtTheEndOfTheFrame) {
  std::vector<std::string> journal;
  Object& parent = scene().create("parent");
  Object& victim = scene().create("victim", &parent);
  Object& grandchild = scene().create("grandchild", &victim);
  // The parent's component comes first, so the victim's frame call is still ahead.
  add_recorder(parent, journal, "parent").when_frame = [&](Recorder& r) {
    // Frame 1 brings the components up. Acting in frame 2 alone also keeps the hook from touching
    // the victim in frame 3, when it no longer exists.
    if (r.runtime().clock().frame_count() != 2) return;
    r.runtime().scene().destroy(victim);
    EXPECT_TRUE(victim.destroyed());
    EXPECT_FALSE(victim.active_in_hierarchy());
    EXPECT_FALSE(grandchild.active_in_hierarchy());
    EXPECT_EQ(parent.child_count(), 1u) << "still in the tree until the end of the frame";
  };
  add_recorder(victim, journal, "victim");
  add_recorder(grandchild, journal, "grandchild");
  backend.run_frame();
  // Taken while the objects live. The plain C++ references must not be used after the destroying
  // frame, whereas these then read as null.
  const ObjectRef victim_ref(victim);
  Ref<Component> component_ref(victim.component<Recorder>());
  const ObjectRef grandchild_ref(grandchild);
  journal.clear();

  backend.run_frame();
  EXPECT_EQ(parent.child_count(), 0u);
  EXPECT_FALSE(victim_ref);
  EXPECT_EQ(victim_ref.get(), nullptr);
  EXPECT_FALSE(grandchild_ref);
  EXPECT_FALSE(component_ref);
  EXPECT_EQ(scene().find("victim"), nullptr);
  EXPECT_EQ(count_of(journal, "victim:deactivate"), 1u);
  EXPECT_EQ(count_of(journal, "grandchild:deactivate"), 1u);
  EXPECT_EQ(count_of(journal, "victim:frame"), 0u) << "components after the parent were skipped";

  backend.run_frame();
  EXPECT_EQ(count_of(journal, "victim:deactivate"), 1u);
}

TEST_F(DestroyTest, DestroyedRootLeavesTheScene) {
  Object& root = scene().create("root");
  const ObjectRef ref(root);
  backend.run_frame();
  scene().destroy(root);
  // The request came between frames, so the object stays until the end of the next one.
  EXPECT_EQ(scene().roots().size(), 1u);
  backend.run_frame();
  EXPECT_TRUE(scene().roots().empty());
  EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, InactiveObjectGetsNoDeactivationCallWhenDestroyed) {
  std::vector<std::string> journal;
  Object& o = scene().create("o");
  add_recorder(o, journal, "o");
  backend.run_frame();
  o.set_active(false);
  journal.clear();
  scene().destroy(o);
  backend.run_frame();
  EXPECT_TRUE(journal.empty());
}

// Frames at 50 per second; a delay of 0.1 s ends five frames after the request.
TEST_F(DestroyTest, DelayedDestructionCountsScaledSecondsAndTheEarliestRequestWins) {
  struct Case {
    const char* name;
    std::vector<float> delays;
    float scale;
    int frames_alive;  // frames run after the request while the object still exists
  };
  // At 0.02 s a frame, 0.1 s runs out in frame 5 and the object outlives 4 frames. At scale 0.5 a
  // frame counts for 0.01 s, so it goes in frame 10 and outlives 9.
  const Case cases[] = {
      {"one request", {0.1f}, 1, 4},
      {"earlier second request wins", {0.3f, 0.1f}, 1, 4},
      {"later second request is ignored", {0.1f, 0.3f}, 1, 4},
      {"zero delay is immediate", {0.3f, 0.0f}, 1, 0},
      {"half speed takes twice as long", {0.1f}, 0.5f, 9},
      {"a second at a tenth of the speed", {1.0f}, 0.1f, 499},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    HeadlessBackend hb(rt);
    Object& o = rt.scene().create("o");
    rt.clock().set_time_scale(c.scale);
    hb.run_frame();
    const ObjectRef ref(o);
    for (float d : c.delays) rt.scene().destroy(o, d);
    int alive = 0;
    // The bound ends the loop if the object is never removed; it lies well above the longest case,
    // 499.
    while (ref && alive < 1000) {
      hb.run_frame();
      if (ref) ++alive;
    }
    EXPECT_EQ(alive, c.frames_alive);
  }
}

TEST_F(DestroyTest, DelayDoesNotRunOutWhileTheTimeScaleIsZero) {
  Object& o = scene().create("o");
  backend.run_frame();
  const ObjectRef ref(o);
  scene().destroy(o, 0.1f);
  backend.run_frames(2);
  clock().set_time_scale(0);
  backend.run_frames(50);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(o.active_in_hierarchy()) << "a pending destruction leaves the object running";
  clock().set_time_scale(1);
  // Before the pause 0.04 s had passed; three frames would do for the other 0.06 s, and six leave
  // a margin.
  backend.run_frames(6);
  EXPECT_FALSE(ref);
}

// Components for the look-up and hook cases below.
class Interface {
 public:
  // Not a component itself: a component class that also derives from it can be looked up by it.
  virtual ~Interface() = default;
};
class Plain : public Cloneable<Plain> {};
class Stepping : public Cloneable<Stepping>, public Interface {
 public:
  int steps = 0;
  int frames = 0;
  void on_fixed_step() override { ++steps; }
  void on_frame() override { ++frames; }
};
// Declares no hook of its own: it steps through the class it derives from.
class SteppingToo : public Cloneable<SteppingToo, Stepping> {};

class ComponentLookupTest : public EngineFixture {};

TEST_F(ComponentLookupTest, LookUpSeesComponentsAddedLaterAndFindsInterfaces) {
  Object& o = scene().create("o");
  // Asked before anything is added, so an answer of null must not be kept once a matching
  // component arrives.
  EXPECT_EQ(o.get_component<Stepping>(), nullptr);
  EXPECT_EQ(o.get_component<Interface>(), nullptr);
  o.add_component<Plain>();
  EXPECT_EQ(o.get_component<Stepping>(), nullptr);
  SteppingToo& derived = o.add_component<SteppingToo>();
  // An exact match added second: the look-up must still return the derived one, which came first.
  Stepping& own = o.add_component<Stepping>();
  EXPECT_EQ(o.get_component<Stepping>(), &derived) << "the first of the kind, in order";
  EXPECT_EQ(o.get_component<Interface>(), static_cast<Interface*>(&derived));
  EXPECT_EQ(std::as_const(o).get_component<const Stepping>(), &derived);
  EXPECT_NE(o.get_component<Plain>(), nullptr);

  // A copy looks up its own components.
  Object& copy = scene().instantiate(o);
  EXPECT_NE(copy.get_component<Stepping>(), &derived);
  EXPECT_EQ(&copy.get_component<Stepping>()->object(), &copy);
  static_cast<void>(own);
}

TEST_F(ComponentLookupTest, HooksReachEveryClassThatHasThemOwnOrInherited) {
  Object& o = scene().create("o");
  Stepping& own = o.add_component<Stepping>();
  SteppingToo& inherited = o.add_component<SteppingToo>();
  o.add_component<Plain>();
  backend.run_frames(3);
  EXPECT_EQ(own.steps, 3);
  EXPECT_EQ(own.frames, 3);
  EXPECT_EQ(inherited.steps, 3);
  EXPECT_EQ(inherited.frames, 3);
  Object& copy = scene().instantiate(o);
  backend.run_frames(2);
  EXPECT_EQ(copy.get_component<SteppingToo>()->steps, 3 + 2) << "copied with its count";
}

// Widgets and physics kinds made through Cloneable, derived from one, or copied by hand.
class Tinted : public Cloneable<Tinted, Sprite> {};
class HandCopied : public Widget {
 public:
  // Copies the complete object with its own type. A class derived from this one would need its own
  // clone, or its copies would be plain HandCopied objects.
  std::unique_ptr<Component> clone() const override { return std::make_unique<HandCopied>(*this); }
};
class Counter : public Cloneable<Counter>, public TriggerReceiver {
 public:
  int entries = 0;
  void on_trigger_enter(BoxCollider& /*other*/) override { ++entries; }
};

TEST_F(ComponentLookupTest, TheRuntimeKnowsEveryWidgetAndPhysicsKindHoweverItsClassIsMade) {
  Object& o = scene().create("o");
  Widget* const widgets[] = {&o.add_component<Sprite>(), &o.add_component<Tinted>(),
                             &o.add_component<HandCopied>()};
  o.add_component<Plain>();
  // Counts by address, so a widget listed twice fails the checks as well as one left out.
  const auto listed = [&](const Widget* w) {
    return std::count(runtime.widgets().begin(), runtime.widgets().end(), w);
  };
  for (const Widget* w : widgets) EXPECT_EQ(listed(w), 1);
  // Plain is no widget and must not appear: there are three widgets here, and six after the copy
  // below.
  EXPECT_EQ(runtime.widgets().size(), 3u);

  // Their copies too, and a copied collider enters a copied zone.
  Object& copy = scene().instantiate(o);
  EXPECT_EQ(listed(copy.get_component<Tinted>()), 1);
  EXPECT_EQ(listed(copy.get_component<HandCopied>()), 1);
  EXPECT_EQ(runtime.widgets().size(), 6u);
  Object& zone = scene().create("zone");
  zone.add_component<TriggerZone>();
  zone.add_component<Counter>();
  Object& box = scene().create("box");
  box.add_component<BoxCollider>();
  Object& zone_copy = scene().instantiate(zone);
  // Two zones and two boxes, all at the default place, overlap in four pairs, so each zone counts
  // two entries.
  scene().instantiate(box);
  backend.run_frame();
  EXPECT_EQ(zone.component<Counter>().entries, 2);
  EXPECT_EQ(zone_copy.component<Counter>().entries, 2);
}

}  // namespace
}  // namespace podium::testing
