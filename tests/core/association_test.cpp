#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "core_test_support.h"

namespace podium::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kNotAssociated = "This Button isnt Assosiated";

class AssociationTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    controller = &add_probe("ctl", 5);
    a = &add_key("A", 0);
    b = &add_key("B", 200);
    c = &add_key("C", 400);
  }
  std::vector<ObjectRef> abc() const { return {*a, *b, *c}; }

  Probe* controller = nullptr;
  Object* a = nullptr;
  Object* b = nullptr;
  Object* c = nullptr;
};

TEST_F(AssociationTest, CreationAssociatesButtonsByPositionAndSubscribes) {
  controller->buttons = abc();
  controller->functions = {"Play"};
  runtime->start_scene();

  EXPECT_THAT(key_of(*a).funcs, ElementsAre(std::pair{5, std::string("Play")}));
  EXPECT_THAT(key_of(*b).funcs, ElementsAre(std::pair{5, std::string()}));
  EXPECT_THAT(key_of(*c).funcs, ElementsAre(std::pair{5, std::string()}));
  EXPECT_THAT(log_lines(), IsEmpty());
  // The controller and the three key components each hold one subscription per event.
  EXPECT_EQ(Core_button::WasClick.size(), 4u);
  EXPECT_EQ(Core::WasSend.size(), 4u);
}

TEST_F(AssociationTest, CreationLogsAButtonWithoutKeyComponentAndGoesOn) {
  Object& plain = scene().create("Decor");
  controller->buttons = {*a, plain, *b};
  controller->functions = {"x", "y", "z"};
  runtime->start_scene();

  EXPECT_THAT(log_lines(), ElementsAre("No Core_button macros. Scenelet = Decor"));
  EXPECT_EQ(key_of(*a).funcs.at(5), "x");
  EXPECT_EQ(key_of(*b).funcs.at(5), "z");
  EXPECT_EQ(controller->buttons.size(), 3u);
}

TEST_F(AssociationTest, AssociateAddsOrReplacesOneEntryPerNumber) {
  Probe& other = add_probe("other", 9);
  controller->Associate(*a, "First");
  other.Associate(*a, "Theirs");
  controller->Associate(*a, "Second");

  EXPECT_THAT(key_of(*a).funcs, ElementsAre(std::pair{5, std::string("Second")},
                                            std::pair{9, std::string("Theirs")}));
  EXPECT_EQ(controller->GetFunc(*a), "Second");
  EXPECT_THAT(log_lines(), IsEmpty());
}

TEST_F(AssociationTest, GetFuncLogsOnlyForAnUnassociatedWidget) {
  struct Case {
    const char* name;
    bool associate;
    std::string func;
    std::string expected;
    bool logs;
  };
  const Case cases[] = {
      {"named entry", true, "PressGameKey", "PressGameKey", false},
      {"empty name", true, "", "", false},
      {"no entry", false, "", "", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    runtime->log().clear();
    key_of(*a).funcs.clear();
    // An entry of another controller does not count.
    key_of(*a).funcs[6] = "not mine";
    if (k.associate) controller->Associate(*a, k.func);
    EXPECT_EQ(controller->GetFunc(*a), k.expected);
    if (k.logs) {
      EXPECT_THAT(log_lines(), ElementsAre(kNotAssociated));
    } else {
      EXPECT_THAT(log_lines(), IsEmpty());
    }
  }
}

TEST_F(AssociationTest, SetFuncNeverCreatesAnEntry) {
  controller->SetFunc(*a, "Sneaky");
  EXPECT_THAT(key_of(*a).funcs, IsEmpty());
  EXPECT_THAT(log_lines(), ElementsAre(kNotAssociated));

  runtime->log().clear();
  controller->Associate(*a, "Old");
  controller->SetFunc(*a, "New");
  EXPECT_EQ(key_of(*a).funcs.at(5), "New");
  EXPECT_THAT(log_lines(), IsEmpty());
}

TEST_F(AssociationTest, DeAssociateRemovesOnlyThisControllersEntrySilently) {
  key_of(*a).funcs[6] = "kept";
  controller->DeAssociate(*a);  // nothing to remove
  controller->Associate(*a, "Gone");
  controller->DeAssociate(*a);
  EXPECT_THAT(key_of(*a).funcs, ElementsAre(std::pair{6, std::string("kept")}));
  EXPECT_THAT(log_lines(), IsEmpty());
}

TEST_F(AssociationTest, DelButtonByIndexMovesTheLastButtonIntoTheGap) {
  struct Case {
    std::int32_t index;
    std::vector<const char*> expected;
  };
  const Case cases[] = {
      {0, {"C", "B"}},      {1, {"A", "C"}},        {2, {"A", "B"}},
      {3, {"A", "B", "C"}}, {100, {"A", "B", "C"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    controller->Associate(*a, "fa");
    controller->buttons = abc();
    controller->DelButton(k.index);
    std::vector<std::string> names;
    for (const ObjectRef& button : controller->buttons) names.push_back(button->name());
    EXPECT_EQ(names, std::vector<std::string>(k.expected.begin(), k.expected.end()));
    // The table of a removed button is not touched.
    EXPECT_EQ(key_of(*a).funcs.at(5), "fa");
  }
  EXPECT_THAT(log_lines(), IsEmpty());
}

TEST_F(AssociationTest, DelButtonWithNegativeIndexThrowsBeforeChangingAnything) {
  controller->buttons = abc();
  EXPECT_THROW(controller->DelButton(-1), std::out_of_range);
  EXPECT_EQ(controller->buttons, abc());
}

TEST_F(AssociationTest, DelButtonByObjectRemovesTheFirstOccurrence) {
  controller->buttons = {*a, *b, *a, *c};
  controller->DelButton(*a);
  EXPECT_EQ(controller->buttons, (std::vector<ObjectRef>{*b, *a, *c}));
  Object& stranger = add_key("D", 600);
  controller->DelButton(stranger);
  EXPECT_EQ(controller->buttons, (std::vector<ObjectRef>{*b, *a, *c}));
}

TEST_F(AssociationTest, RemovedButtonStillRoutesItsEvents) {
  controller->buttons = abc();
  controller->functions = {"fa", "fb", "fc"};
  runtime->start_scene();
  controller->DelButton(0);
  key_of(*a).on_pointer_click();
  EXPECT_THAT(journal, ElementsAre("ctl:click:A"));
}

TEST_F(AssociationTest, GetObjByFuncListsMatchesInPositionOrderSilently) {
  Object& unassociated = add_key("U", 600);
  controller->buttons = {*a, unassociated, *b, *c};
  controller->Associate(*a, "Key");
  controller->Associate(*b, "key");  // comparison is case-sensitive
  controller->Associate(*c, "Key");
  key_of(unassociated).funcs[6] = "Key";  // another controller's entry

  EXPECT_THAT(controller->GetObjByFunc("Key"), ElementsAre(ListGO(0, *a), ListGO(3, *c)));
  EXPECT_THAT(controller->GetObjByFunc("key"), ElementsAre(ListGO(2, *b)));
  EXPECT_THAT(controller->GetObjByFunc("Ke"), IsEmpty());
  EXPECT_THAT(log_lines(), IsEmpty());
}

}  // namespace
}  // namespace podium::testing
