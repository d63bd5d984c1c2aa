#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/runtime.h"
#include "platform/sdl/input_translator.h"
#include "platform/sdl/key_presser.h"
#include "platform/sprite.h"

namespace podium::sdl {
namespace {

// A window of 640 x 360 points shown on 1280 x 720 pixels (a density of 2).
ViewGeometry high_density_view() {
  ViewGeometry v;
  v.window_width = 640;
  v.window_height = 360;
  v.box = Letterbox(1280, 720);
  return v;
}

SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0,
                       Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(InputTranslator, MouseIsOneHoveringPointerAtCanvasCoordinates) {
  InputTranslator in;
  const ViewGeometry view = high_density_view();
  auto down = in.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 320, 180), view);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->kind, PointerEvent::Kind::Down);
  EXPECT_TRUE(down->mouse);
  EXPECT_EQ(down->pointer, InputTranslator::kMousePointer);
  EXPECT_NEAR(down->position.x, 0, 1e-3);
  EXPECT_NEAR(down->position.y, 0, 1e-3);
  // The top-left point of the window is the canvas's top-left corner.
  auto corner = in.translate(mouse_button(SDL_MOUSEBUTTONUP, 0, 0), view);
  ASSERT_TRUE(corner);
  EXPECT_EQ(corner->kind, PointerEvent::Kind::Up);
  EXPECT_NEAR(corner->position.x, -640, 1e-3);
  EXPECT_NEAR(corner->position.y, 360, 1e-3);
}

TEST(InputTranslator, DropsSyntheticEventsAndOtherButtons) {
  InputTranslator in;
  const ViewGeometry view = high_density_view();
  EXPECT_FALSE(in.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), view));
  EXPECT_FALSE(in.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT), view));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(in.translate(motion, view));
  EXPECT_FALSE(in.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), view));
  EXPECT_EQ(in.fingers_down(), 0u);
}

TEST(InputTranslator, EveryFingerIsItsOwnPointerUntilLifted) {
  InputTranslator in;
  const ViewGeometry view = high_density_view();
  auto a = in.translate(finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f), view);
  auto b = in.translate(finger(SDL_FINGERDOWN, 22, 0.25f, 1.0f), view);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->pointer, b->pointer);
  EXPECT_NE(a->pointer, InputTranslator::kMousePointer);
  EXPECT_FALSE(a->mouse);
  EXPECT_NEAR(b->position.x, -320, 1e-3);
  EXPECT_NEAR(b->position.y, -360, 1e-3);
  // A second down of a finger already down, and moves or lifts of unknown fingers, are noise.
  EXPECT_FALSE(in.translate(finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f), view));
  EXPECT_FALSE(in.translate(finger(SDL_FINGERMOTION, 33, 0.5f, 0.5f), view));
  auto move = in.translate(finger(SDL_FINGERMOTION, 11, 0.6f, 0.5f), view);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->kind, PointerEvent::Kind::Move);
  EXPECT_EQ(move->pointer, a->pointer);
  auto up = in.translate(finger(SDL_FINGERUP, 11, 0.6f, 0.5f), view);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->kind, PointerEvent::Kind::Up);
  EXPECT_EQ(up->pointer, a->pointer);
  EXPECT_EQ(in.fingers_down(), 1u);
  EXPECT_FALSE(in.translate(finger(SDL_FINGERUP, 11, 0.6f, 0.5f), view));
}

SDL_KeyboardEvent key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_KeyboardEvent k{};
  k.type = type;
  k.repeat = repeat;
  k.keysym.sym = sym;
  return k;
}

class KeyPresserTest : public ::testing::Test {
 protected:
  Button& add_button(const char* name, Vec2 at, char shortcut, int depth = 0) {
    Object& o = runtime.scene().create(name);
    o.set_local_position({at.x, at.y, 0});
    Sprite& s = o.add_component<Sprite>();
    s.set_size({100, 100});
    s.set_depth(depth);
    s.set_raycast_target(true);
    Button& b = o.add_component<Button>();
    b.set_shortcut(shortcut);
    b.click_calls.push_back([this, name] { clicks.push_back(name); });
    return b;
  }
  void frame() { runtime.advance_frame(0.001f); }

  Runtime runtime;
  KeyPresser keys;
  std::vector<std::string> clicks;
};

TEST_F(KeyPresserTest, HeldKeysPressTheirButtonsTogetherAndIgnoreRepeat) {
  Button& c = add_button("C", {-300, 0}, 'a');
  Button& d = add_button("D", {-100, 0}, 's');
  EXPECT_TRUE(keys.on_key(key(SDL_KEYDOWN, SDLK_a), runtime));
  EXPECT_TRUE(keys.on_key(key(SDL_KEYDOWN, SDLK_s), runtime));
  EXPECT_FALSE(keys.on_key(key(SDL_KEYDOWN, SDLK_a, 1), runtime));
  frame();
  EXPECT_EQ(c.state(), Button::State::Pressed);
  EXPECT_EQ(d.state(), Button::State::Pressed);
  EXPECT_EQ(runtime.pointer().pointers_down(), 2u);
  EXPECT_TRUE(keys.on_key(key(SDL_KEYUP, SDLK_a), runtime));
  frame();
  EXPECT_EQ(c.state(), Button::State::Normal);
  EXPECT_EQ(d.state(), Button::State::Pressed);
  EXPECT_EQ(clicks, std::vector<std::string>{"C"});
  keys.release_all(runtime);
  frame();
  EXPECT_EQ(d.state(), Button::State::Normal);
  EXPECT_EQ(keys.held(), 0u);
}

TEST_F(KeyPresserTest, EscapeAndEnterPressTheActiveButtonWithTheirShortcut) {
  add_button("Pause", {500, 300}, '\x1b');
  add_button("Resume", {0, 0}, '\x1b', 5).object().set_active(false);
  add_button("Play", {0, -200}, '\r');
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_RETURN}) {
    keys.on_key(key(SDL_KEYDOWN, k), runtime);
    frame();
    keys.on_key(key(SDL_KEYUP, k), runtime);
    frame();
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"Pause", "Play"}));
  // With the pause button gone and the resume button shown, Escape resumes.
  runtime.scene().find("Pause")->set_active(false);
  runtime.scene().find("Resume")->set_active(true);
  keys.on_key(key(SDL_KEYDOWN, SDLK_ESCAPE), runtime);
  keys.on_key(key(SDL_KEYUP, SDLK_ESCAPE), runtime);
  frame();
  EXPECT_EQ(clicks.back(), "Resume");
}

TEST_F(KeyPresserTest, KeysWithoutAButtonDoNothing) {
  add_button("C", {-300, 0}, 'a');
  EXPECT_FALSE(keys.on_key(key(SDL_KEYDOWN, SDLK_q), runtime));
  EXPECT_FALSE(keys.on_key(key(SDL_KEYDOWN, SDLK_F5), runtime));
  EXPECT_FALSE(keys.on_key(key(SDL_KEYUP, SDLK_a), runtime));  // never went down
  EXPECT_FALSE(runtime.pointer().has_queued());
}

}  // namespace
}  // namespace podium::sdl
