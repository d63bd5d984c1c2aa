#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/example_controller.h"
#include "core_test_support.h"
#include "platform/audio_source.h"

namespace podium::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ExampleControllerTest : public CoreFixture {};

TEST_F(ExampleControllerTest, ReactionsOnAnAssociatedWidgetLogNothing) {
  auto holder = std::make_unique<Object>("Example");
  auto& example = holder->add_component<_EXAMPLE>();
  example.number = 4;
  Object& key = add_key("K");
  example.buttons = {key};
  scene().adopt(std::move(holder));
  runtime->start_scene();
  ASSERT_EQ(key_of(key).funcs.count(4), 1u);  // creation associated it with ""

  backend->tap(key);
  key_of(key).on_pointer_drag({1, 1});
  key_of(key).on_pointer_hover(true);
  example._SendMessege("m", 1, 4);
  EXPECT_THAT(log_lines(), IsEmpty());

  // Its lookup is real: without the entry each reaction logs.
  example.DeAssociate(key);
  Core_button::WasClick.raise(key, {4});
  EXPECT_THAT(log_lines(), ElementsAre("This Button isnt Assosiated"));
}

class PlayNoteTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    prototype = std::make_unique<Object>("NoteSound");
    prototype->add_component<AudioSource>().set_volume(0.9f);
    auto made = std::make_shared<AudioClip>();
    made->name = "piano/c4";
    made->samples.assign(4800, 0.1f);
    clip = made;
    key = &add_key("K");
    key_of(*key).NoteMusicPrefab = prototype.get();
    runtime->start_scene();
  }

  std::unique_ptr<Object> prototype;
  std::shared_ptr<const AudioClip> clip;
  Object* key = nullptr;
};

TEST_F(PlayNoteTest, PlaysTheClipOnceThroughANewRootAtTheStoredMusicVolume) {
  struct Case {
    const char* name;
    bool stored;
    float musucpr;
    float expected;
  };
  const Case cases[] = {
      {"never stored", false, 0, 0},
      {"stored", true, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runtime->preferences().delete_all();
    if (c.stored) runtime->preferences().set_float("musucpr", c.musucpr);
    const std::size_t roots = scene().roots().size();
    key_of(*key).PlayNote(clip);

    ASSERT_EQ(scene().roots().size(), roots + 1);
    Object& sound = *scene().roots().back();
    EXPECT_EQ(sound.name(), "NoteSound");
    EXPECT_EQ(sound.parent(), nullptr);
    const auto& source = sound.component<AudioSource>();
    EXPECT_EQ(source.volume(), c.expected);
    EXPECT_EQ(source.clip, clip);
    EXPECT_TRUE(source.is_playing());
    EXPECT_EQ(prototype->component<AudioSource>().clip, nullptr);  // the template is untouched
  }
  // Each call makes its own object and keeps none.
  EXPECT_EQ(runtime->mixer().playing_count(), 2u);
}

}  // namespace
}  // namespace podium::testing
