#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/alpha_animator.h"
#include "platform/animation.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/runtime.h"
#include "platform/sdl/art_bridge.h"
#include "platform/sdl/demo_scene.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/tests/render_fixture.h"
#include "platform/sdl/widget_renderer.h"
#include "platform/sprite.h"

namespace podium::sdl {
namespace {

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

TEST_F(RenderTest, SpritesWhollyOffTheCanvasAreSkippedAndTurnedOnesAtItsEdgeAreNot) {
  sprite("", {0, 0}, {200, 200});
  sprite("", {1000, 0}, {200, 200});  // right of the canvas, which ends at 640
  sprite("", {0, -700}, {200, 200});  // below it
  draw();
  EXPECT_EQ(drawer_->widgets_drawn(), 1);
  // A bar whose centre lies above the canvas (which ends at 360), stood upright so that its
  // lower end reaches inside.
  Sprite& bar = sprite("progress_fill", {-300, 500}, {400, 20});
  draw();
  const Rgb background = pixel({-300, 330});
  bar.object().set_local_rotation({0, 0, 90});
  draw();
  EXPECT_EQ(drawer_->widgets_drawn(), 2);
  EXPECT_NE(pixel({-300, 330}), background) << "the bar's end inside the canvas";
}

TEST_F(RenderTest, UnknownSpriteIsReportedAndDrawnAsItsColour) {
  sprite("no_such_sprite", {0, 0}, {200, 200}).set_color({1, 0, 0, 1});
  draw();
  EXPECT_TRUE(drawer_->missing_sprites().contains("no_such_sprite"));
  EXPECT_EQ(pixel({0, 0}), (Rgb{255, 0, 0}));
}

TEST_F(RenderTest, HoverSpriteOfAButtonDrawsDifferentPixels) {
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

// Wholly shown, a blur layer covers the picture below with its blurred copy; half shown, it
// lets the sharp picture through by half.
TEST_F(RenderTest, AHalfShownBlurLayerLetsTheSharpPictureThrough) {
  sprite("", {-320, 0}, {640, 720}).set_color({1, 0, 0, 1});
  sprite("", {320, 0}, {640, 720}).set_color({0, 0, 1, 1});
  Sprite& blur = sprite("", {0, 0}, {1280, 720}, 5);
  blur.object().set_active(false);
  blur.set_blur(true);
  // How much redder the picture is a few pixels left of the edge than right of it.
  const auto contrast = [&] {
    draw();
    return pixel({-4, 0}).r - pixel({4, 0}).r;
  };
  const int sharp = contrast();
  blur.object().set_active(true);
  const int covered = contrast();
  blur.set_color({1, 1, 1, 0.5f});
  const int half = contrast();
  EXPECT_GT(sharp, 250);
  EXPECT_LT(covered, sharp / 3) << "blurred";
  EXPECT_GT(half, sharp / 2) << "the sharp edge shows through";
}

// A picture without a clear pixel is copied without blending when it covers what lies below:
// half shown, tinted or turned, it is blended all the same.
TEST_F(RenderTest, AnOpaquePictureCoversWhatLiesBelowOnlyWhenWhollyShownAndUnturned) {
  const auto picture = [](std::uint32_t corner) {
    ArtImage image{200, 200, std::vector<std::uint32_t>(200 * 200, 0xff00ff00u)};
    image.pixels[0] = corner;
    return image;
  };
  EXPECT_TRUE(opaque_texture(make_straight_texture(renderer_.get(), picture(0xff00ff00u)).get()));
  EXPECT_FALSE(opaque_texture(make_straight_texture(renderer_.get(), picture(0xfe00ff00u)).get()));
  EXPECT_FALSE(opaque_texture(nullptr));

  sprite("", {0, 0}, {1280, 720}).set_color({1, 0, 0, 1});
  Sprite& green = sprite("panel", {0, 0}, {200, 200}, 2);
  drawer_->sprites().adopt(ArtRequest::sprite("panel", 200, 200), picture(0xff00ff00u));
  struct Case {
    const char* what;
    Color color;
    float angle;
    Rgb centre;
    Rgb corner;  // just inside the unturned picture's corner
  };
  const std::vector<Case> cases{
      {"wholly shown", {1, 1, 1, 1}, 0, {0, 255, 0}, {0, 255, 0}},
      {"half shown", {1, 1, 1, 0.5f}, 0, {127, 128, 0}, {127, 128, 0}},
      {"tinted", {0.5f, 0.5f, 0.5f, 1}, 0, {0, 128, 0}, {0, 128, 0}},
      {"turned", {1, 1, 1, 1}, 45, {0, 255, 0}, {255, 0, 0}},
      {"wholly shown again", {1, 1, 1, 1}, 0, {0, 255, 0}, {0, 255, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    green.set_color(c.color);
    green.object().set_local_rotation({0, 0, c.angle});
    draw();
    const Rgb centre = pixel({0, 0});
    EXPECT_NEAR(centre.r, c.centre.r, 1);
    EXPECT_NEAR(centre.g, c.centre.g, 1);
    EXPECT_EQ(centre.b, 0);
    EXPECT_EQ(pixel({-97, 97}), c.corner);
  }
}

TEST_F(RenderTest, TwoBlurLayersDimTwice) {
  sprite("", {0, 0}, {1280, 720}).set_color({1, 1, 1, 1});
  sprite("", {0, 0}, {1280, 720}, 5).set_blur(true);
  draw();
  const Rgb once = pixel({0, 0});
  sprite("", {0, 0}, {1280, 720}, 6).set_blur(true);
  draw();
  EXPECT_LT(pixel({0, 0}).r, once.r - 40);
}

TEST_F(RenderTest, BlurLayerStillDimsAfterALongTimeWithoutOne) {
  sprite("", {0, 0}, {1280, 720}).set_color({1, 1, 1, 1});
  Sprite& blur = sprite("", {0, 0}, {1280, 720}, 5);
  blur.set_blur(true);
  draw();
  const Rgb dimmed = pixel({0, 0});
  blur.object().set_active(false);
  for (int k = 0; k < 400; ++k) draw();  // long enough for the offscreen frame to go
  EXPECT_EQ(pixel({0, 0}), (Rgb{255, 255, 255}));
  blur.object().set_active(true);
  draw();
  EXPECT_EQ(pixel({0, 0}), dimmed);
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

// A text too wide for its label goes on two lines at its own size when the label is tall
// enough, and is drawn smaller on one line when it is not.
TEST_F(RenderTest, ALongTextWrapsInATallLabelAndShrinksInAFlatOne) {
  Object& o = runtime.scene().create("L");
  Label& label = o.add_component<Label>();
  label.set_text("WWWW WWWW WWWW");
  label.set_font_size(40);
  label.set_color({1, 1, 1, 1});
  // Rows of the canvas, top to bottom, that hold any white ink.
  auto inked_rows = [&](float height) {
    label.set_size({300, height});
    draw();
    const std::vector<std::uint32_t> pixels = read_canvas({-150, -90, 150, 90});
    const std::size_t width = pixels.size() / 180;
    std::vector<bool> rows;
    for (std::size_t y = 0; y < 180; ++y) {
      bool ink = false;
      for (std::size_t x = 0; x < width; ++x)
        if ((pixels[y * width + x] & 0xff) > 200) ink = true;
      rows.push_back(ink);
    }
    return rows;
  };
  auto bands = [](const std::vector<bool>& rows) {
    int count = 0;
    for (std::size_t y = 0; y < rows.size(); ++y)
      if (rows[y] && (y == 0 || !rows[y - 1])) ++count;
    return count;
  };
  auto ink_height = [](const std::vector<bool>& rows) {
    return std::count(rows.begin(), rows.end(), true);
  };
  const std::vector<bool> tall = inked_rows(180);
  const std::vector<bool> flat = inked_rows(50);
  EXPECT_GE(bands(tall), 2) << "two lines";
  EXPECT_EQ(bands(flat), 1) << "one line";
  EXPECT_GT(ink_height(tall), 2 * ink_height(flat)) << "the wrapped text keeps its size";
}

TEST_F(RenderTest, TextsOfAPanelNotShownAreMadeAheadAFewAtATime) {
  const DemoScene demo = build_demo_scene(runtime);
  runtime.advance_frame(0.02f);
  draw();
  const TextCache& texts = drawer_->texts();
  const std::uint64_t shown = texts.made_count();
  // A deadline already past: one text a call, going on where the last call stopped.
  EXPECT_FALSE(drawer_->make_texts_ahead(runtime.widgets(), box_, 0));
  EXPECT_EQ(texts.made_count(), shown + 1);
  EXPECT_FALSE(drawer_->make_texts_ahead(runtime.widgets(), box_, 0));
  EXPECT_EQ(texts.made_count(), shown + 2) << "the pause panel's title and caption";
  EXPECT_TRUE(drawer_->make_texts_ahead(runtime.widgets(), box_, UINT64_MAX));
  EXPECT_EQ(texts.made_count(), shown + 2);
  // Kept while asked for ahead, longer than an unused text lasts.
  for (std::uint64_t k = 0; k < TextCache::kStaleFrames + 60; ++k) {
    draw();
    drawer_->make_texts_ahead(runtime.widgets(), box_, UINT64_MAX);
  }
  demo.pause_panel->set_active(true);
  runtime.advance_frame(0.02f);
  draw();
  EXPECT_EQ(texts.made_count(), shown + 2) << "the panel opens without making a text";
  const std::vector<std::uint32_t> ahead = read({0, 0, 1280, 720});
  open();
  draw();
  EXPECT_EQ(read({0, 0, 1280, 720}), ahead);
}

TEST_F(RenderTest, ConductorFramesFollowTheClip) {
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
  Sprite& bar = sprite("progress_fill", {0, 0}, {600, 20});
  draw();
  const Rgb background = pixel({0, 250});
  EXPECT_NE(pixel({250, 0}), background);
  bar.object().set_local_rotation({0, 0, 90});
  draw();
  EXPECT_EQ(pixel({250, 0}), background);
  EXPECT_NE(pixel({0, 250}), background);
}

// With bars beside it or none, on screen or offscreen under a blur layer, the canvas shows its
// own colour wherever no widget covers it.
TEST_F(RenderTest, TheCanvasHasItsColourAndTheBarsAreBlack) {
  constexpr std::uint32_t kCanvas = 0x12141c;
  struct Case {
    int width, height;
    bool blur;
    SDL_Point bar;  // a pixel beside the canvas, if there is room for one
  };
  // A blur layer, once added, stays for the cases after it.
  for (const Case c : {Case{1280, 720, false, {-1, -1}}, Case{1600, 720, false, {20, 300}},
                       Case{1280, 720, true, {-1, -1}}, Case{1280, 900, true, {600, 30}}}) {
    open(c.width, c.height);
    if (c.blur && runtime.widgets_in_drawing_order().empty())
      sprite("", {0, 0}, {10, 10}).set_blur(true);
    draw();
    EXPECT_EQ(read({c.width / 2 + 200, c.height / 2, 1, 1})[0] & 0xffffff, kCanvas)
        << c.width << "x" << c.height << (c.blur ? " under a blur layer" : "");
    if (c.bar.x >= 0) {
      EXPECT_EQ(read({c.bar.x, c.bar.y, 1, 1})[0] & 0xffffff, 0u);
    }
  }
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

// Frame after frame of changes, what is drawn again over the kept frame gives the very
// pixels of the frame drawn whole.
TEST_F(RenderTest, ChangedPartsDrawnOverTheLastFrameMatchTheWholeFrame) {
  sprite("panel", {0, 0}, {1280, 720});
  Sprite& note = sprite("note_2", {-300, 100}, {60.6f, 90.3f}, 2);  // stretched by rounding
  Sprite& key = sprite("key_white", {200, -200}, {112, 250}, 3);
  Sprite& bar = sprite("progress_fill", {0, 300}, {410, 20}, 4);
  sprite("note_3", {-100, -100}, {121.6f, 180.6f}, 4);  // stretched, and never changes
  Sprite& square = sprite("", {-100, -100}, {30, 30}, 5);
  square.set_color({0.2f, 0.8f, 0.3f, 1});
  Object& text_object = runtime.scene().create("L");
  Label& label = text_object.add_component<Label>();
  label.set_text("E");
  label.set_font_size(30);
  label.set_size({60, 40});
  label.set_depth(6);
  text_object.set_local_position({-300, 40, 0});
  Sprite& blur = sprite("", {0, 0}, {1280, 720}, 7);
  blur.set_blur(true);
  blur.object().set_active(false);
  Sprite& knob = sprite("slider_thumb", {0, 0}, {40, 40}, 8);
  knob.object().set_active(false);

  const std::vector<std::function<void(int)>> changes{
      [&](int k) {
        note.object().set_local_position({-300.0f + 3.3f * k, 100, 0});
      },
      [&](int k) {
        text_object.set_local_position({-300.0f + 3.3f * k, 40, 0});
      },
      [&](int k) { bar.set_fill_amount(0.1f * static_cast<float>(k % 10)); },
      [&](int k) {
        square.set_color({0.2f, 0.8f, 0.3f, 1.0f - 0.08f * static_cast<float>(k)});
      },
      [&](int k) {
        key.object().set_local_rotation({0, 0, 7.0f * static_cast<float>(k)});
      },
      [&](int k) { label.set_text(k % 2 ? "F#" : "E"); },
      [&](int k) { blur.object().set_active(k >= 6 && k < 9); },
      [&](int k) {
        knob.object().set_active(k >= 6);
        knob.object().set_local_position({10.0f * static_cast<float>(k), 0, 0});
      },
  };
  // Draws the frame over the last one, then whole, and compares; gives the pixels drawn over.
  auto expect_same_as_whole = [&]() -> std::int64_t {
    const SDL_Rect all{0, 0, 1280, 720};
    runtime.advance_frame(0.02f);
    draw();
    const std::int64_t drawn_over = drawer_->pixels_drawn();
    const std::vector<std::uint32_t> kept = read(all);
    drawer_->invalidate();
    draw();
    const std::vector<std::uint32_t> whole = read(all);
    EXPECT_EQ(kept.size(), whole.size());
    if (kept.size() != whole.size()) return drawn_over;
    std::size_t differ = 0;
    for (std::size_t p = 0; p < kept.size(); ++p)
      if (kept[p] != whole[p]) ++differ;
    EXPECT_EQ(differ, 0u);
    EXPECT_TRUE(drawer_->missing_sprites().empty());
    return drawn_over;
  };
  // Drawn on the output itself and in a frame apart.
  for (const bool apart : {false, true}) {
    SCOPED_TRACE(apart ? "frame apart" : "on the output");
    open(1280, 720, apart);
    for (int k = 0; k < 12; ++k) {
      SCOPED_TRACE(k);
      for (const auto& change : changes) change(k);
      expect_same_as_whole();
    }
    // Over a blur layer that stays as it is, only the knob above it moves.
    blur.object().set_active(true);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(100 + k);
      knob.object().set_local_position({-200.0f + 33.3f * static_cast<float>(k), 10, 0});
      const std::int64_t drawn_over = expect_same_as_whole();
      if (k > 0) {
        EXPECT_LT(drawn_over, 1280 * 720 / 4) << "only about the knob";
      }
    }
    // The layer's tint alone changes: it dims in another colour, all over.
    for (const Color tint : {Color{0.2f, 0.4f, 1, 1}, Color{1, 1, 1, 1}}) {
      blur.set_color(tint);
      expect_same_as_whole();
    }
  }
  // Nothing changed: nothing is drawn again.
  EXPECT_FALSE(drawer_->draw(runtime, box_));
}

}  // namespace
}  // namespace podium::sdl
