// The sprites the scene asks for: every one draws at any size, in premultiplied ARGB, and the
// looks that signal game state (lit and pressed keys, bar fills) are told apart reliably.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/art/art_book.h"
#include "tests/art/image_stats.h"

namespace podium::art {
namespace {

using testing::alpha_of;
using testing::blue_of;
using testing::Colour;
using testing::green_of;
using testing::mean_colour;
using testing::mean_difference;
using testing::painted_pixels;
using testing::red_of;

struct CanvasSprite {
  const char* name;
  int width;
  int height;
};

// Every sprite the scene uses, at its size in canvas units.
const std::vector<CanvasSprite>& scene_sprites() {
  static const std::vector<CanvasSprite> sprites = {
      {"background", 1280, 720},
      {"panel", 600, 400},
      {"title", 600, 160},
      {"staff", 1280, 260},
      {"play_line", 12, 260},
      {"dead_line", 12, 260},
      {"note_4", 60, 90},
      {"note_2", 60, 90},
      {"note_3", 60, 90},
      {"sharp", 30, 50},
      {"key_white", 110, 300},
      {"key_white_lit", 110, 300},
      {"key_white_pressed", 110, 300},
      {"key_black", 70, 190},
      {"key_black_lit", 70, 190},
      {"key_black_pressed", 70, 190},
      {"lives_frame", 360, 40},
      {"lives_fill", 360, 40},
      {"heart", 60, 60},
      {"progress_frame", 600, 20},
      {"progress_fill", 600, 20},
      {"icon_pause", 80, 80},
      {"icon_resume", 80, 80},
      {"icon_replay", 80, 80},
      {"icon_stop", 80, 80},
      {"icon_back", 80, 80},
      {"icon_settings", 80, 80},
      {"icon_close", 80, 80},
      {"button", 360, 90},
      {"button_hover", 360, 90},
      {"button_pressed", 360, 90},
      {"slider_track", 400, 24},
      {"slider_thumb", 44, 44},
      {"check_mark", 48, 48},
      {"highlight", 560, 70},
      {"inst_piano", 220, 220},
      {"inst_harpsichord", 220, 220},
      {"inst_organ", 220, 220},
      {"result_star", 200, 200},
      {"result_wilted", 200, 200},
      {"tutorial_hand", 120, 140},
      {"decor_note", 70, 90},
      {"tier_low", 160, 48},
      {"tier_middle", 160, 48},
      {"tier_hard", 160, 48},
  };
  return sprites;
}

TEST(ArtBook, OffersExactlyTheSpritesOfTheScene) {
  std::set<std::string> expected;
  for (const CanvasSprite& s : scene_sprites()) expected.insert(s.name);
  expected.insert("app_icon");  // the window's and the desktop's icon, not part of the scene
  const std::vector<std::string> names = sprite_names();
  const std::set<std::string> offered(names.begin(), names.end());
  EXPECT_EQ(offered, expected);
  EXPECT_EQ(offered.size(), names.size()) << "a name is listed twice";
  for (const std::string& name : expected) EXPECT_TRUE(has_sprite(name)) << name;
}

TEST(ArtBook, UnknownNamesAreRefused) {
  for (const char* name : {"", "Background", "key_white ", "note_1", "icon", "Maestro1"}) {
    EXPECT_FALSE(has_sprite(name)) << name;
    EXPECT_THROW(draw_sprite(name, 10, 10), std::invalid_argument) << name;
  }
}

TEST(ArtBook, TheIconIsAlsoAScalableDocument) {
  const std::string svg = draw_sprite_svg("app_icon", 256, 256);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  EXPECT_EQ(svg.find("<image"), std::string::npos) << "the icon should need no embedded pixels";
  EXPECT_THROW(draw_sprite_svg("no_such_sprite", 16, 16), std::invalid_argument);
  EXPECT_THROW(draw_sprite_svg("app_icon", 0, 16), std::invalid_argument);
}

// Every pixel is valid premultiplied ARGB: no channel above its alpha.
void expect_premultiplied(const Image& image, const std::string& what) {
  const auto bad = std::find_if(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) {
    const int a = alpha_of(p);
    return red_of(p) > a || green_of(p) > a || blue_of(p) > a;
  });
  EXPECT_EQ(bad, image.pixels.end()) << what << ": a colour channel exceeds alpha";
}

struct SizeCase {
  const char* label;
  double scale_x;  // times the canvas size; 0 means exactly `fixed` pixels
  double scale_y;
  int fixed_w;
  int fixed_h;
};

class EverySpriteAtEverySize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(EverySpriteAtEverySize, DrawsVisiblePixelsOfTheAskedSize) {
  const SizeCase& size = GetParam();
  for (const CanvasSprite& s : scene_sprites()) {
    const int w =
        size.scale_x > 0 ? std::max(1, static_cast<int>(s.width * size.scale_x)) : size.fixed_w;
    const int h =
        size.scale_y > 0 ? std::max(1, static_cast<int>(s.height * size.scale_y)) : size.fixed_h;
    const std::string what =
        std::string(s.name) + " at " + std::to_string(w) + "x" + std::to_string(h);
    const Image image = draw_sprite(s.name, w, h);
    ASSERT_EQ(image.width, w) << what;
    ASSERT_EQ(image.height, h) << what;
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(w) * h) << what;
    EXPECT_GT(painted_pixels(image), 0) << what << " is blank";
    expect_premultiplied(image, what);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, EverySpriteAtEverySize,
    ::testing::Values(SizeCase{"canvas", 1, 1, 0, 0}, SizeCase{"retina", 2, 2, 0, 0},
                      SizeCase{"small", 0.3, 0.3, 0, 0}, SizeCase{"squashed", 1.5, 0.5, 0, 0},
                      SizeCase{"tall", 0.4, 1.7, 0, 0}, SizeCase{"one_pixel", 0, 0, 1, 1},
                      SizeCase{"odd_strip", 0, 0, 3, 17}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ArtBook, EmptySizesGiveEmptyImages) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {0, 10}, {10, 0}, {-5, 4}}) {
    const Image image = draw_sprite("panel", w, h);
    EXPECT_TRUE(image.pixels.empty()) << w << "x" << h;
    EXPECT_EQ(image.width, std::max(0, w));
    EXPECT_EQ(image.height, std::max(0, h));
  }
}

// "Win!" and "Lose!" must not be mistaken for each other: the win is a bright golden star,
// the loss a dull, darker picture with little of the gold.
TEST(ArtBook, TheLossPictureIsDullWhereTheWinShines) {
  const Image win = draw_sprite("result_star", 300, 140);
  const Image loss = draw_sprite("result_wilted", 300, 140);
  const Colour w = mean_colour(win);
  const Colour l = mean_colour(loss);
  EXPECT_LT(l.luminance(), 0.75 * w.luminance());
  EXPECT_LT(l.r - l.b, 0.5 * (w.r - w.b)) << "the loss is far less golden";
  EXPECT_GT(painted_pixels(loss), 300L * 140 / 5) << "a picture, not a speck";
  EXPECT_GT(mean_difference(win, loss), 30);
}

TEST(ArtBook, DrawingIsRepeatable) {
  for (const char* name : {"background", "key_white_lit", "title", "inst_organ"}) {
    EXPECT_EQ(draw_sprite(name, 173, 91).pixels, draw_sprite(name, 173, 91).pixels) << name;
  }
}

// The renderer may draw its textures on several threads at once: no drawing shares state.
TEST(ArtBook, DrawsTheSameOnManyThreadsAtOnce) {
  const std::vector<const char*> names = {"background",    "title",       "key_black_lit",
                                          "icon_settings", "result_star", "inst_piano"};
  std::vector<Image> alone;
  for (const char* name : names) alone.push_back(draw_sprite(name, 150, 90));
  std::vector<std::vector<Image>> together(4);
  std::vector<std::thread> threads;
  for (auto& results : together) {
    threads.emplace_back([&names, &results] {
      for (int round = 0; round < 3; ++round) {
        for (const char* name : names) results.push_back(draw_sprite(name, 150, 90));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (const auto& results : together) {
    ASSERT_EQ(results.size(), 3 * names.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
      EXPECT_EQ(results[i].pixels, alone[i % names.size()].pixels) << names[i % names.size()];
    }
  }
}

// The player must tell the three key looks apart at a glance: a lit key is strongly golden
// (much more red and green than blue) and bright, a pressed key darker than a resting one.
struct KeyLooks {
  const char* normal;
  const char* lit;
  const char* pressed;
  int width;
  int height;
};

class KeyStates : public ::testing::TestWithParam<KeyLooks> {};

TEST_P(KeyStates, LitGlowsGoldAndPressedIsDarker) {
  const KeyLooks& k = GetParam();
  for (const double density : {1.0, 2.0}) {
    const int w = static_cast<int>(k.width * density);
    const int h = static_cast<int>(k.height * density);
    const testing::Colour normal = mean_colour(draw_sprite(k.normal, w, h));
    const testing::Colour lit = mean_colour(draw_sprite(k.lit, w, h));
    const testing::Colour pressed = mean_colour(draw_sprite(k.pressed, w, h));
    auto warmth = [](const testing::Colour& c) { return (c.r + c.g) / 2 - c.b; };
    EXPECT_GT(warmth(lit), 80) << k.lit;
    EXPECT_GT(warmth(lit), warmth(normal) + 50) << k.lit << " vs " << k.normal;
    EXPECT_GT(warmth(lit), warmth(pressed) + 50) << k.lit << " vs " << k.pressed;
    EXPECT_GT(lit.luminance(), 130) << k.lit;
    EXPECT_LT(pressed.luminance(), normal.luminance() - 8) << k.pressed << " vs " << k.normal;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyStates,
    ::testing::Values(KeyLooks{"key_white", "key_white_lit", "key_white_pressed", 110, 300},
                      KeyLooks{"key_black", "key_black_lit", "key_black_pressed", 70, 190}),
    [](const auto& info) { return std::string(info.param.normal); });

TEST(KeyStates, WhiteKeysAreLightAndBlackKeysDark) {
  EXPECT_GT(mean_colour(draw_sprite("key_white", 110, 300)).luminance(), 180);
  EXPECT_LT(mean_colour(draw_sprite("key_black", 70, 190)).luminance(), 60);
}

// A bar's fill is shown cropped from the right by the fill amount, over its frame: it must
// stay inside the frame's outline and span it from end to end, so that the visible share of
// the bar follows the amount.
struct BarCase {
  const char* frame;
  const char* fill;
  int width;
  int height;
};

class BarFills : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarFills, FillStaysInsideTheFrameAndSpansIt) {
  const BarCase& bar = GetParam();
  for (const double density : {1.0, 1.5, 3.0}) {
    const int w = static_cast<int>(bar.width * density);
    const int h = static_cast<int>(bar.height * density);
    const Image frame = draw_sprite(bar.frame, w, h);
    const Image fill = draw_sprite(bar.fill, w, h);
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (alpha_of(fill.pixels[i]) == 0) continue;
        EXPECT_GT(alpha_of(frame.pixels[i]), 0)
            << bar.fill << " paints outside its frame at " << x << "," << y;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(right, 0) << bar.fill << " is blank";
    EXPECT_LE(left, w * 0.06) << bar.fill;
    EXPECT_GE(right, w * 0.94) << bar.fill;
    // Inset from the frame's rim, so the gold border stays visible around it.
    EXPECT_GT(top, 0) << bar.fill;
    EXPECT_LT(bottom, h - 1) << bar.fill;
    // The fill reads as a colour of its own against the dark trough.
    const testing::Colour trough = mean_colour(frame);
    const testing::Colour colour = mean_colour(fill);
    EXPECT_GT(colour.r, trough.r + 60) << bar.fill;
  }
}

INSTANTIATE_TEST_SUITE_P(Bars, BarFills,
                         ::testing::Values(BarCase{"lives_frame", "lives_fill", 360, 40},
                                           BarCase{"progress_frame", "progress_fill", 600, 20}),
                         [](const auto& info) { return std::string(info.param.fill); });

TEST(BarFills, LivesAreRedAndProgressGold) {
  const testing::Colour lives = mean_colour(draw_sprite("lives_fill", 360, 40));
  const testing::Colour progress = mean_colour(draw_sprite("progress_fill", 600, 20));
  EXPECT_GT(lives.r, 2 * lives.g);
  EXPECT_GT(lives.r, 2 * lives.b);
  EXPECT_GT(progress.r, progress.b + 60);
  EXPECT_GT(progress.g, progress.b + 40);
}

// The three note glyphs must read as different lengths: the half note is hollow (less light
// ink), the eighth carries a flag (ink to the right of the stem that the quarter lacks). Ink is
// measured as light, so the dark outline and shadow do not count.
TEST(NoteGlyphs, HalfIsHollowAndEighthIsFlagged) {
  const Image half = draw_sprite("note_4", 60, 90);
  const Image quarter = draw_sprite("note_2", 60, 90);
  const Image eighth = draw_sprite("note_3", 60, 90);
  auto ink = [](const Image& image, int x0, int x1, int y0, int y1) {
    long sum = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        sum += green_of(image.pixels[static_cast<std::size_t>(y) * 60 + x]);
      }
    }
    return sum;
  };
  // Around the head (lower part), the hollow half note holds clearly less ink.
  EXPECT_LT(ink(half, 5, 45, 55, 90), 0.8 * ink(quarter, 5, 45, 55, 90));
  // Right of the stem and high up, only the eighth has ink (its flag).
  EXPECT_GT(ink(eighth, 42, 60, 10, 55), 3 * ink(quarter, 42, 60, 10, 55) + 1000);
}

}  // namespace
}  // namespace podium::art
