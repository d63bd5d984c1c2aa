// Draws scenes with the software renderer of SDL's offscreen video driver and reads the
// pixels back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/alpha_animator.h"
#include "platform/animation.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/runtime.h"
#include "platform/sdl/art_bridge.h"
#include "platform/sdl/demo_scene.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/widget_renderer.h"
#include "platform/sprite.h"

namespace podium::sdl {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  void open(int width = 1280, int height = 720) {
    window_.reset(SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN));
    ASSERT_TRUE(window_) << SDL_GetError();
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    ASSERT_TRUE(renderer_) << SDL_GetError();
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    box_ = Letterbox(pw, ph);
    drawer_ = std::make_unique<WidgetRenderer>(renderer_.get());
  }
  void SetUp() override { open(); }

  void draw() { drawer_->draw(runtime, box_); }

  std::vector<std::uint32_t> read(SDL_Rect r) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(r.w * r.h));
    EXPECT_EQ(
        SDL_RenderReadPixels(renderer_.get(), &r, SDL_PIXELFORMAT_ARGB8888, pixels.data(), r.w * 4),
        0)
        << SDL_GetError();
    return pixels;
  }
  std::vector<std::uint32_t> read_canvas(Rect canvas_rect) {
    const PixelRect p = box_.to_pixels(canvas_rect);
    return read({static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.w),
                 static_cast<int>(p.h)});
  }
  Rgb pixel(Vec2 canvas_point) {
    const Vec2 p = box_.to_pixels(canvas_point);
    const std::uint32_t v = read({static_cast<int>(p.x), static_cast<int>(p.y), 1, 1})[0];
    return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
            static_cast<int>(v & 0xff)};
  }

  Sprite& sprite(const std::string& name, Vec2 at, Vec2 size, int depth = 1,
                 Object* parent = nullptr) {
    Object& o = runtime.scene().create("S", parent);
    o.set_local_position({at.x, at.y, 0});
    Sprite& s = o.add_component<Sprite>();
    s.set_sprite_name(name);
    s.set_size(size);
    s.set_depth(depth);
    return s;
  }

  // Draws the whole scene once and fails on anything that could not be drawn as meant.
  void expect_draws_cleanly() {
    runtime.advance_frame(0.02f);
    draw();
    if (art_available()) {
      for (const std::string& name : drawer_->missing_sprites())
        ADD_FAILURE() << "the art has no sprite \"" << name << "\"";
    }
    for (const std::string& font : drawer_->missing_fonts())
      ADD_FAILURE() << "font not found: " << font;
  }

  Runtime runtime;
  WindowHandle window_;
  RendererHandle renderer_;
  Letterbox box_;
  std::unique_ptr<WidgetRenderer> drawer_;
};

int count_visible(const Runtime& runtime) {
  int n = 0;
  for (const Widget* w : runtime.widgets_in_drawing_order()) {
    const auto* label = dynamic_cast<const Label*>(w);
    if ((label && !label->text().empty()) || dynamic_cast<const Sprite*>(w)) ++n;
  }
  return n;
}

TEST_F(RenderTest, EveryWidgetKindOfTheDemoDrawsWithArtAndFonts) {
  const DemoScene demo = build_demo_scene(runtime);
  expect_draws_cleanly();
  EXPECT_EQ(drawer_->widgets_drawn(), count_visible(runtime));
  // The pause panel brings a blur layer, a slider and a text button.
  demo.pause_panel->set_active(true);
  expect_draws_cleanly();
  EXPECT_EQ(drawer_->widgets_drawn(), count_visible(runtime));
  // The conductor through each of its clips.
  for (const char* clip : {"MAnimTact", "MAnimAngry"}) {
    demo.conductor->component<ClipAnimation>().play(clip);
    expect_draws_cleanly();
  }
}

// The real game screen is drawn panel by panel here once its builder exists: build it into
// `runtime`, then for each panel make it the active one and call expect_draws_cleanly().

TEST_F(RenderTest, UnknownSpriteIsReportedAndDrawnAsItsColour) {
  sprite("no_such_sprite", {0, 0}, {200, 200}).set_color({1, 0, 0, 1});
  draw();
  EXPECT_TRUE(drawer_->missing_sprites().contains("no_such_sprite"));
  EXPECT_EQ(pixel({0, 0}), (Rgb{255, 0, 0}));
}

TEST_F(RenderTest, HoverSpriteOfAButtonDrawsDifferentPixels) {
  if (!art_available()) GTEST_SKIP() << "built without the art library";
  Sprite& key = sprite("key_white", {0, 0}, {110, 300});
  Button& button = key.object().add_component<Button>();
  button.set_sprite_for(Button::State::Hover, "key_white_lit");
  draw();
  const auto normal = read_canvas({-55, -150, 55, 150});
  button.set_state(Button::State::Hover);
  draw();
  const auto hover = read_canvas({-55, -150, 55, 150});
  EXPECT_NE(normal, hover);
  EXPECT_TRUE(drawer_->missing_sprites().empty());
}

TEST_F(RenderTest, ButtonTintFollowsItsState) {
  Sprite& s = sprite("", {0, 0}, {200, 200});
  Button& button = s.object().add_component<Button>();
  button.set_tint(Button::State::Normal, {1, 1, 1, 1});
  button.set_tint(Button::State::Pressed, {0, 1, 0, 1});
  draw();
  EXPECT_EQ(pixel({0, 0}), (Rgb{255, 255, 255}));
  button.set_state(Button::State::Pressed);
  draw();
  EXPECT_EQ(pixel({0, 0}), (Rgb{0, 255, 0}));
}

TEST_F(RenderTest, FillAmountKeepsTheLeftPart) {
  sprite("", {0, 0}, {400, 100}).set_fill_amount(0.5f);
  draw();
  const Rgb background = pixel({300, 200});
  EXPECT_EQ(pixel({-150, 0}), (Rgb{255, 255, 255}));
  EXPECT_EQ(pixel({150, 0}), background);
}

TEST_F(RenderTest, AlphaOfEveryAncestorMultiplies) {
  Sprite& parent = sprite("", {0, 0}, {10, 10});
  parent.object().add_component<AlphaAnimator>().alpha = 0.5f;
  Sprite& child = sprite("", {200, 0}, {200, 200}, 2, &parent.object());
  child.object().add_component<AlphaAnimator>().alpha = 0.5f;
  draw();
  const Rgb background = pixel({-400, 300});
  const Rgb quarter = pixel({200, 0});
  // A quarter of white over the background.
  EXPECT_NEAR(quarter.r, background.r + (255 - background.r) / 4, 3);
  parent.object().component<AlphaAnimator>().alpha = 0;
  draw();
  EXPECT_EQ(pixel({200, 0}), background);
}

TEST_F(RenderTest, NoteMarkFadesOutWhileItsRemovalPlays) {
  Sprite& mark = sprite("", {0, 0}, {100, 100});
  Animator& animator = mark.object().add_component<Animator>();
  animator.add_bool_clip("keypress", "NoteRemove", 1.0f, "destr");
  draw();
  const Rgb before = pixel({0, -40});
  animator.set_bool("keypress", true);
  animator.advance(0.9f);
  draw();
  const Rgb late = pixel({0, -40});
  EXPECT_EQ(before, (Rgb{255, 255, 255}));
  EXPECT_LT(late.r, 100);
}

TEST_F(RenderTest, BlurLayerDimsWhatLiesBelow) {
  sprite("", {0, 0}, {1280, 720}).set_color({1, 1, 1, 1});
  draw();
  EXPECT_EQ(pixel({0, 0}), (Rgb{255, 255, 255}));
  sprite("", {0, 0}, {1280, 720}, 5).set_blur(true);
  draw();
  const Rgb dimmed = pixel({0, 0});
  EXPECT_LT(dimmed.r, 220);
  EXPECT_GT(dimmed.r, 60);
}

TEST_F(RenderTest, LabelTextIsDrawnInItsColour) {
  Object& o = runtime.scene().create("L");
  Label& label = o.add_component<Label>();
  label.set_text("WWWW");
  label.set_font_size(80);
  label.set_size({400, 100});
  label.set_color({1, 1, 0, 1});
  draw();
  ASSERT_TRUE(drawer_->missing_fonts().empty());
  int yellow = 0;
  for (std::uint32_t v : read_canvas({-200, -50, 200, 50}))
    if (((v >> 16) & 0xff) > 200 && ((v >> 8) & 0xff) > 200 && (v & 0xff) < 60) ++yellow;
  EXPECT_GT(yellow, 500);
}

TEST_F(RenderTest, ConductorFramesFollowTheClip) {
  if (!art_available()) GTEST_SKIP() << "built without the art library";
  Sprite& figure = sprite("Maestro2", {0, 0}, {6, 6});
  figure.object().set_local_scale({45, 45, 45});
  ClipAnimation& clips = figure.object().add_component<ClipAnimation>();
  clips.add_clip("MAnimTact", 1.0f, true);
  clips.play("MAnimTact");
  draw();
  const auto first = read_canvas({-135, -135, 135, 135});
  clips.advance(0.5f);
  draw();
  EXPECT_NE(read_canvas({-135, -135, 135, 135}), first);
  EXPECT_TRUE(drawer_->missing_sprites().empty());
}

TEST_F(RenderTest, RotationTurnsTheSpriteAboutItsCentre) {
  if (!art_available()) GTEST_SKIP() << "built without the art library";
  Sprite& bar = sprite("progress_fill", {0, 0}, {600, 20});
  draw();
  const Rgb background = pixel({0, 250});
  EXPECT_NE(pixel({250, 0}), background);
  bar.object().set_local_rotation({0, 0, 90});
  draw();
  EXPECT_EQ(pixel({250, 0}), background);
  EXPECT_NE(pixel({0, 250}), background);
}

TEST_F(RenderTest, WideOutputHasBlackBarsBesideTheCanvas) {
  open(1600, 720);
  sprite("", {0, 0}, {1280, 720});
  draw();
  const std::uint32_t bar = read({20, 300, 1, 1})[0];
  const std::uint32_t inside = read({800, 300, 1, 1})[0];
  EXPECT_EQ(bar & 0xffffff, 0u);
  EXPECT_EQ(inside & 0xffffff, 0xffffffu);
  // Nothing spills into the bars even when a widget reaches past the canvas.
  sprite("", {0, 0}, {3000, 100}, 3).set_color({1, 0, 0, 1});
  draw();
  EXPECT_EQ(read({20, 360, 1, 1})[0] & 0xffffff, 0u);
}

}  // namespace
}  // namespace podium::sdl
