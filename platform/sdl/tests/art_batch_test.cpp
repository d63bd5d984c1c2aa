#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/button.h"
#include "platform/scale_tween.h"
#include "platform/sdl/art_batch.h"
#include "platform/sdl/art_bridge.h"
#include "platform/sdl/demo_scene.h"
#include "platform/sdl/packed_image.h"
#include "platform/sdl/screen_art_ahead.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/tests/render_fixture.h"
#include "platform/sdl/widget_renderer.h"

namespace podium::sdl {
namespace {

std::optional<ArtImage> straight(const ArtRequest& request) {
  std::optional<ArtImage> image = draw_art(request);
  if (image) unpremultiply(image->pixels);
  return image;
}

TEST(ArtBatch, DrawsEachPictureOnceAsTheArtDoesLargestFirst) {
  const ArtRequest button = ArtRequest::sprite("button", 320, 90);
  const ArtRequest background = ArtRequest::sprite("background", 64, 36);
  const ArtRequest figure = ArtRequest::conductor("Maestro2", "MAnimTact", 0.3f, 120, 120);
  const ArtRequest unknown = ArtRequest::sprite("no_such_sprite", 500, 500);
  for (const unsigned threads : {1u, 3u, 16u}) {
    ArtBatch batch({background, button, figure, unknown, button}, threads);
    const std::vector<ArtBatch::Drawn> drawn = batch.take();
    ASSERT_EQ(drawn.size(), 4u) << threads << " threads";
    const std::vector<ArtRequest> order = {unknown, button, figure, background};
    for (std::size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(drawn[i].request, order[i]) << i;
      const std::optional<ArtImage> expected = straight(order[i]);
      ASSERT_EQ(drawn[i].straight.has_value(), expected.has_value()) << order[i].key;
      if (expected) {
        EXPECT_EQ(drawn[i].straight->pixels, expected->pixels) << order[i].key;
      }
    }
  }
  EXPECT_TRUE(ArtBatch({}).take().empty());
}

TEST(ArtRequest, ConductorFramesAreTheCachesSixteenPhases) {
  const ArtRequest a = ArtRequest::conductor("Maestro1", "MAnimStay", 0.49f, 80, 80);
  const ArtRequest b = ArtRequest::conductor("Maestro1", "MAnimStay", 1.45f, 80, 80);
  EXPECT_EQ(a, b) << "a phase wraps into the clip's cycle and falls to its frame below";
  EXPECT_EQ(a.phase, 7.0f / SpriteCache::kConductorPhases);
  EXPECT_EQ(a.name(), "Maestro1");
  EXPECT_NE(a.key, ArtRequest::conductor("Maestro1", "MAnimTact", 0.49f, 80, 80).key);
  const ArtRequest huge = ArtRequest::sprite("panel", 0, 100000);
  EXPECT_EQ(huge.width, 1);
  EXPECT_EQ(huge.height, 4096);
}

// The pictures the renderer will ask for can be drawn ahead, elsewhere: drawing the scene
// afterwards then rasterises nothing of its own.
TEST_F(RenderTest, ArtForListsEveryPictureTheDrawAsksFor) {
  const DemoScene demo = build_demo_scene(runtime);
  Sprite& hidden = sprite("result_wilted", {0, 0}, {60, 60}, 5);
  hidden.set_color({1, 1, 1, 0});
  sprite("inst_organ", {2000, 0}, {30, 50}, 5);  // off the canvas
  sprite("tier_hard", {0, 0}, {160, 48}, 5).set_fill_amount(0);
  runtime.advance_frame(0.02f);
  SpriteCache& cache = drawer_->sprites();
  for (const bool paused : {false, true}) {
    demo.pause_panel->set_active(paused);
    runtime.advance_frame(0.02f);
    const std::vector<ArtRequest> wanted =
        WidgetRenderer::art_for(runtime.widgets_in_drawing_order(), box_);
    ASSERT_FALSE(wanted.empty());
    for (const ArtRequest& r : wanted) {
      EXPECT_NE(r.key, "result_wilted") << "wholly transparent";
      EXPECT_NE(r.key, "inst_organ") << "off the canvas";
      EXPECT_NE(r.key, "tier_hard") << "nothing of it filled";
    }
    std::size_t adopted = 0;
    for (ArtBatch::Drawn& d : ArtBatch(wanted).take()) {
      if (!cache.would_draw(d.request)) continue;
      cache.adopt(d.request, std::move(d.straight));
      EXPECT_FALSE(cache.would_draw(d.request));
      ++adopted;
    }
    EXPECT_GT(adopted, 0u);
    const std::uint64_t rasterised = cache.rasterised_count();
    draw();  // the same frame: the conductor has not moved on
    EXPECT_TRUE(drawer_->missing_sprites().empty());
    EXPECT_EQ(cache.rasterised_count(), rasterised) << (paused ? "paused" : "playing");
  }
}

TEST_F(RenderTest, AnAdoptedFailureIsMissingArt) {
  SpriteCache& cache = drawer_->sprites();
  const ArtRequest request = ArtRequest::sprite("no_such_sprite", 40, 40);
  EXPECT_TRUE(cache.would_draw(request));
  cache.adopt(request, std::nullopt);
  EXPECT_FALSE(cache.would_draw(request));
  EXPECT_TRUE(cache.missing().contains("no_such_sprite"));
  EXPECT_EQ(cache.texture(request), nullptr);
}

// would_draw foretells texture(): a new name, a size far from every texture, and a near size
// once it has held for the settling frames draw; an exact or a settling near size does not.
TEST_F(RenderTest, WouldDrawForetellsTheCachesOwnChoice) {
  SpriteCache& cache = drawer_->sprites();
  const int settle = SpriteCache::kSettleFrames;
  std::vector<int> widths = {100, 100, 300, 110};
  for (int k = 0; k < settle + 1; ++k) widths.push_back(120);           // near 100, settling
  for (int k = 0; k < 3; ++k) widths.insert(widths.end(), {130, 135});  // never holding
  int draws = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const ArtRequest request = ArtRequest::sprite("button", widths[i], 40);
    const bool foretold = cache.would_draw(request);
    const std::uint64_t before = cache.rasterised_count();
    EXPECT_NE(cache.texture(request), nullptr);
    const bool drew = cache.rasterised_count() != before;
    EXPECT_EQ(foretold, drew) << "step " << i << ", width " << widths[i];
    draws += drew;
    cache.end_frame();
  }
  EXPECT_EQ(draws, 3) << "100, 300 and the settled 120";
}

// A picture shown at two near sizes at once settles on both: the size it has does not keep the
// other one waiting.
TEST_F(RenderTest, APictureShownAtTwoSizesGetsATextureForEach) {
  SpriteCache& cache = drawer_->sprites();
  for (int k = 0; k < SpriteCache::kSettleFrames + 1; ++k) {
    EXPECT_NE(cache.texture(ArtRequest::sprite("panel", 1280, 720)), nullptr);
    EXPECT_NE(cache.texture(ArtRequest::sprite("panel", 1040, 600)), nullptr);
    cache.end_frame();
  }
  EXPECT_EQ(cache.rasterised_count(), 2u);
  EXPECT_FALSE(cache.would_draw(ArtRequest::sprite("panel", 1040, 600)));
}

// Drawn ahead side by side or one by one in the draw, a screen's pictures are the same.
TEST_F(RenderTest, ArtPreparedAheadDrawsTheSameFrame) {
  build_demo_scene(runtime);
  runtime.advance_frame(0.02f);
  const auto& widgets = runtime.widgets_in_drawing_order();
  drawer_->draw(widgets, box_);
  const std::vector<std::uint32_t> one_by_one = read({0, 0, 1280, 720});
  const std::uint64_t drawn_in_draw = drawer_->sprites().rasterised_count();

  open();
  drawer_->prepare_art(widgets, box_);
  const std::uint64_t ahead = drawer_->sprites().rasterised_count();
  EXPECT_GE(ahead, 2u);
  drawer_->draw(widgets, box_);
  EXPECT_EQ(drawer_->sprites().rasterised_count(), drawn_in_draw) << "the same pictures in all";
  EXPECT_EQ(read({0, 0, 1280, 720}), one_by_one);
  // Nothing new: the next frame prepares nothing.
  drawer_->prepare_art(widgets, box_);
  EXPECT_EQ(drawer_->sprites().rasterised_count(), drawn_in_draw);

  // A guess drawn before the frame was known: what the frame does not ask for is dropped,
  // what the guess missed is drawn by the draw itself.
  open();
  std::vector<ArtRequest> guess = WidgetRenderer::art_for(widgets, box_);
  const ArtRequest missed = guess.front();
  guess.erase(guess.begin());
  const ArtRequest stray = ArtRequest::sprite("result_star", 200, 200);
  guess.push_back(stray);
  drawer_->adopt_art(WidgetRenderer::art_for(widgets, box_), ArtBatch(guess).take());
  EXPECT_TRUE(drawer_->sprites().would_draw(missed));
  EXPECT_TRUE(drawer_->sprites().would_draw(stray)) << "not adopted";
  drawer_->draw(widgets, box_);
  EXPECT_EQ(drawer_->sprites().rasterised_count(), drawn_in_draw);
  EXPECT_EQ(read({0, 0, 1280, 720}), one_by_one);
}

// Once the conductor's size holds, every frame of the clip it plays is drawn ahead on worker
// threads and kept while it plays: its animation then draws no picture of its own, and looks
// the same as drawn one frame at a time.
TEST_F(RenderTest, ConductorFramesAreDrawnAheadAndKept) {
  build_demo_scene(runtime);
  const auto step = [&] {
    runtime.advance_frame(1.0f / 60);
    const std::vector<const Widget*> widgets = runtime.widgets_in_drawing_order();
    drawer_->prepare_art(widgets, box_);
    drawer_->draw(widgets, box_);
  };
  const auto frames = [&] {
    return WidgetRenderer::conductor_frames(runtime.widgets_in_drawing_order(), box_);
  };
  step();
  std::set<std::string> keys;
  for (const ArtRequest& r : frames()) keys.insert(r.key);
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(SpriteCache::kConductorPhases));
  for (int k = 1; k < SpriteCache::kSettleFrames; ++k) step();
  drawer_->finish_art_ahead();
  SpriteCache& cache = drawer_->sprites();
  for (const ArtRequest& r : frames()) EXPECT_FALSE(cache.would_draw(r)) << r.key;
  // The demo's conductor changes its clip every three seconds: each new one is drawn ahead in
  // turn (its first frame by the draw), and none goes while it plays.
  std::set<std::string> clips;
  const std::uint64_t before = cache.rasterised_count();
  for (int k = 0; k < 10 * 60; ++k) {
    step();
    drawer_->finish_art_ahead();
    for (const ArtRequest& r : frames()) {
      ASSERT_FALSE(cache.would_draw(r)) << r.key << " at step " << k;
      clips.insert(r.clip);
    }
  }
  EXPECT_EQ(clips.size(), 3u) << "stay, beat and anger";
  EXPECT_GT(cache.unpacked_count(), 2u * SpriteCache::kConductorPhases)
      << "the frames it reaches are unpacked again, not all kept as textures";
  EXPECT_LE(cache.rasterised_count() - before, 3u * SpriteCache::kConductorPhases + 3);
  EXPECT_TRUE(drawer_->missing_sprites().empty());
  const std::vector<std::uint32_t> ahead = read({0, 0, 1280, 720});
  open();
  draw();
  EXPECT_EQ(read({0, 0, 1280, 720}), ahead);
}

// The art to come: every picture of a widget not shown (a blur layer and a conductor aside),
// and every state's picture of a button, shown or not; nothing of a shown plain sprite.
TEST_F(RenderTest, ArtToComeIsThatOfHiddenWidgetsAndOfEveryButtonState) {
  const DemoScene demo = build_demo_scene(runtime);
  sprite("inst_organ", {2000, 0}, {30, 50}, 5, demo.pause_panel);  // off the canvas
  runtime.advance_frame(0.02f);
  std::set<std::string> keys;
  for (const ArtRequest& r : WidgetRenderer::art_to_come(runtime.widgets(), box_)) {
    EXPECT_TRUE(r.clip.empty()) << r.key;
    keys.insert(r.key);
  }
  const std::set<std::string> expected{
      "panel",          "slider_track",  "slider_thumb",      "button",        "button_hover",
      "button_pressed", "key_white_lit", "key_white_pressed", "key_black_lit", "key_black_pressed"};
  EXPECT_EQ(keys, expected);
  // Shown, the panel's own pictures are the draw's business; its button's states stay.
  demo.pause_panel->set_active(true);
  keys.clear();
  for (const ArtRequest& r : WidgetRenderer::art_to_come(runtime.widgets(), box_))
    keys.insert(r.key);
  EXPECT_FALSE(keys.contains("panel"));
  EXPECT_FALSE(keys.contains("button")) << "the resume button's own picture, as shown";
  EXPECT_TRUE(keys.contains("button_hover"));
}

// Drawn ahead on a worker thread and kept, however long they stay unseen: the panel opens and
// the pointer lights a key without a picture drawn in the frame, and the frame looks as one
// drawn from nothing.
TEST_F(RenderTest, ArtToComeIsDrawnAheadAndKept) {
  const DemoScene demo = build_demo_scene(runtime);
  runtime.advance_frame(0.02f);
  draw();
  const SpriteCache& cache = drawer_->sprites();
  const auto ahead = [&] {
    drawer_->make_art_ahead(runtime.widgets(), box_);
    for (int k = 0; k < 10'000 && drawer_->art_ahead_busy(); ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      drawer_->make_art_ahead(runtime.widgets(), box_);
    }
    ASSERT_FALSE(drawer_->art_ahead_busy());
  };
  ahead();
  const std::uint64_t made = cache.rasterised_count();
  EXPECT_GE(made, 10u);
  for (std::uint64_t k = 0; k < SpriteCache::kStaleFrames + 2 * WidgetRenderer::kArtAheadEvery;
       ++k) {
    draw();
    ahead();
  }
  demo.pause_panel->set_active(true);
  demo.keys[0]->component<Button>().set_state(Button::State::Hover);
  runtime.advance_frame(0.02f);
  draw();
  EXPECT_EQ(cache.rasterised_count(), made) << "the panel opens without drawing a picture";
  demo.resume_button->component<Button>().set_state(Button::State::Pressed);
  draw();
  EXPECT_EQ(cache.rasterised_count(), made);
  const std::vector<std::uint32_t> shown = read({0, 0, 1280, 720});
  open();
  draw();
  EXPECT_EQ(read({0, 0, 1280, 720}), shown);
}

// A picture the art lacks is not drawn ahead again and again, nor told as missing: the draw
// finds out about it if it is ever shown.
TEST_F(RenderTest, ArtDrawnAheadGoesToTheCacheAndAPictureTheArtLacksIsNotAskedForAgain) {
  SpriteCache& cache = drawer_->sprites();
  const ArtRequest panel = ArtRequest::sprite("panel", 300, 200);
  const ArtRequest lacking = ArtRequest::sprite("no_such_sprite", 50, 50);
  ScreenArtAhead ahead;
  EXPECT_FALSE(ahead.keep({panel, lacking}, cache));
  EXPECT_TRUE(ahead.busy());
  for (int k = 0; k < 10'000 && ahead.busy(); ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ahead.collect(cache);
  }
  ASSERT_FALSE(ahead.busy());
  EXPECT_TRUE(cache.has_own(panel));
  EXPECT_FALSE(cache.has_own(lacking));
  EXPECT_TRUE(ahead.keep({panel, lacking}, cache)) << "all that can be made is";
  EXPECT_FALSE(ahead.busy());
  EXPECT_TRUE(cache.missing().empty());
  EXPECT_FALSE(ahead.keep({panel, ArtRequest::sprite("panel", 400, 200)}, cache)) << "a new size";
}

// A picture kept packed becomes its texture without being drawn and looks as one drawn; that
// texture goes soon after it is last drawn, one drawn goes stale later, and the packed copy
// stays while it is kept fresh and goes when it is not.
TEST_F(RenderTest, APackedPictureBecomesItsTextureWithoutDrawingAndOutlivesIt) {
  SpriteCache& cache = drawer_->sprites();
  const ArtRequest panel = ArtRequest::sprite("panel", 300, 200);
  const ArtRequest button = ArtRequest::sprite("button", 320, 90);
  for (const ArtRequest& r : {panel, button}) cache.adopt_packed(r, pack(*straight(r)));
  EXPECT_EQ(cache.rasterised_count(), 2u);
  EXPECT_EQ(cache.texture_count(), 0u);
  EXPECT_TRUE(cache.has_own(panel));
  EXPECT_FALSE(cache.would_draw(panel));
  EXPECT_TRUE(cache.would_draw(ArtRequest::sprite("panel", 600, 400))) << "another size";

  sprite("panel", {0, 0}, {300, 200});
  draw();
  EXPECT_EQ(cache.rasterised_count(), 2u) << "unpacked, not drawn";
  EXPECT_EQ(cache.unpacked_count(), 1u);
  const std::vector<std::uint32_t> unpacked = read_canvas({-150, -100, 150, 100});
  {
    WidgetRenderer own(renderer_.get());
    own.draw(runtime, box_);
    EXPECT_EQ(own.sprites().rasterised_count(), 1u);
    EXPECT_EQ(read_canvas({-150, -100, 150, 100}), unpacked);
  }

  const ArtRequest drawn = ArtRequest::sprite("heart", 40, 40);
  EXPECT_NE(cache.texture(drawn), nullptr);
  cache.end_frame();
  EXPECT_EQ(cache.texture_count(), 2u);
  for (std::uint64_t k = 0; k < SpriteCache::kPackedStaleFrames; ++k) {
    cache.touch_packed(panel);
    cache.end_frame();
  }
  EXPECT_EQ(cache.texture_count(), 1u) << "the unpacked texture went soon";
  EXPECT_EQ(cache.texture(drawn), cache.texture(drawn)) << "still there";
  for (std::uint64_t k = 0; k < SpriteCache::kStaleFrames + 61; ++k) {
    cache.touch_packed(panel);
    cache.end_frame();
  }
  EXPECT_EQ(cache.texture_count(), 0u) << "the drawn texture went stale in its time";
  EXPECT_TRUE(cache.has_packed(panel));
  EXPECT_FALSE(cache.has_packed(button)) << "not kept fresh";
  EXPECT_TRUE(cache.would_draw(button));
  EXPECT_NE(cache.texture(panel), nullptr);
  EXPECT_EQ(cache.unpacked_count(), 2u);
  EXPECT_EQ(cache.rasterised_count(), 3u) << "the two packed and the heart";
}

// The panel that opens next finds its pictures made: its backdrop unpacked and its picture at
// both ends of its scale tween made into textures while it is hidden, and kept while it stays
// next; it opens and tweens without a picture drawn or unpacked, looking as one drawn from
// nothing. Another hidden panel's pictures stay packed, and those made go once no panel is next.
TEST_F(RenderTest, ThePanelOpeningNextFindsItsPicturesMadeIntoTextures) {
  Object& next = runtime.scene().create("Next");
  Object& other = runtime.scene().create("Other");
  sprite("panel", {0, 0}, {1040, 600}, 1, &next);
  Sprite& picture = sprite("inst_organ", {0, 30}, {180, 180}, 2, &next);
  ScaleTween& tween = picture.object().add_component<ScaleTween>();
  tween.from = {1.1f, 1.1f, 1};
  tween.to = {0.8f, 0.8f, 1};
  sprite("inst_harpsichord", {200, 0}, {300, 300}, 1, &other);
  next.set_active(false);
  other.set_active(false);
  runtime.advance_frame(0.02f);
  const std::vector<ArtRequest> wanted =
      WidgetRenderer::art_of_panel(runtime.widgets(), next, box_);
  ASSERT_EQ(wanted.size(), 4u) << "the backdrop, and the picture as it stands and at both ends";

  SpriteCache& cache = drawer_->sprites();
  const auto frames = [&](int count, const Object* panel) {
    for (int k = 0; k < count; ++k) {
      draw();
      drawer_->make_art_ahead(runtime.widgets(), box_);
      drawer_->ready_art(runtime.widgets(), panel, box_);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  for (int k = 0; k < 10'000 && !std::all_of(wanted.begin(), wanted.end(),
                                             [&](const auto& r) { return cache.has_texture(r); });
       ++k)
    frames(1, &next);
  for (const ArtRequest& r : wanted) EXPECT_TRUE(cache.has_texture(r)) << r.key << " " << r.width;
  frames(3 * static_cast<int>(SpriteCache::kPackedStaleFrames), &next);
  for (const ArtRequest& r : wanted) EXPECT_TRUE(cache.has_texture(r)) << "kept " << r.key;
  EXPECT_FALSE(cache.has_texture(ArtRequest::sprite("inst_harpsichord", 300, 300)));
  EXPECT_TRUE(cache.has_packed(ArtRequest::sprite("inst_harpsichord", 300, 300)));

  const std::uint64_t drawn = cache.rasterised_count();
  const std::uint64_t unpacked = cache.unpacked_count();
  next.set_active(true);
  tween.play_forward();
  for (int k = 0; k < 30; ++k) {
    runtime.advance_frame(0.02f);
    draw();
    EXPECT_EQ(cache.rasterised_count(), drawn) << "frame " << k;
    EXPECT_EQ(cache.unpacked_count(), unpacked) << "frame " << k;
  }
  const std::vector<std::uint32_t> shown = read({0, 0, 1280, 720});

  next.set_active(false);
  runtime.advance_frame(0.02f);
  frames(2 * static_cast<int>(SpriteCache::kPackedStaleFrames), nullptr);
  EXPECT_EQ(cache.texture_count(), 0u) << "none kept with no panel next";

  next.set_active(true);
  runtime.advance_frame(0.02f);
  open();
  draw();
  EXPECT_EQ(read({0, 0, 1280, 720}), shown);
}

}  // namespace
}  // namespace podium::sdl
