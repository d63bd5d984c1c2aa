// The real game screen, drawn panel by panel: every sprite it names must be in the art and
// every label must find its font.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>

#include "app/shown_screen.h"
#include "menus/game_screen.h"
#include "performance/templates.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/sdl/tests/render_fixture.h"
#include "platform/widget.h"
#include "tests/support/class_wide_state.h"

namespace podium::sdl {
namespace {

class GameScreenRender : public RenderTest {
 protected:
  void SetUp() override {
    podium::testing::reset_class_wide_state();
    RenderTest::SetUp();
    game_ = &build_game_screen(runtime);
    runtime.advance_frame(0.02f);
  }
  // Shows one panel on its own (with what is drawn under every panel).
  void show_only(const ObjectRef& panel) {
    for (const ObjectRef& p : panels()) p->set_active(p == panel);
  }
  std::vector<ObjectRef> panels() const {
    return {game_->MenuPanel,        game_->SettingsMenuPanel,
            game_->ChoseMelodyPanel, game_->ChoseInstrumentPanel,
            game_->GamePanel,        game_->PauseGamePanel,
            game_->WinLosePanel};
  }
  MainScript* game_ = nullptr;
};

TEST_F(GameScreenRender, EveryPanelDrawsWithArtAndFonts) {
  ASSERT_TRUE(game_->MenuPanel);
  expect_draws_cleanly();  // the screen as it starts
  for (const ObjectRef& panel : panels()) {
    ASSERT_TRUE(panel);
    SCOPED_TRACE(panel->name());
    show_only(panel);
    expect_draws_cleanly();
    EXPECT_GT(drawer_->widgets_drawn(), 0);
  }
  // The game panel with its blur layers, tutorial and run-time objects.
  show_only(game_->GamePanel);
  for (const ObjectRef& o :
       {game_->BlurGameOnly, game_->BlurChoseInstrumentsAndGame, game_->Tutorial})
    if (o) o->set_active(true);
  expect_draws_cleanly();
}

TEST_F(GameScreenRender, ConductorsAndNoteMarksDraw) {
  show_only(game_->GamePanel);
  Object& parent = *game_->GamePanel;
  for (const char* name : {"Maestro1", "Maestro2", "Maestro3"})
    runtime.scene().instantiate(*runtime.resources().load_template(name), &parent);
  runtime.scene().instantiate(*runtime.resources().load_template(kNoteMarkTemplate), &parent);
  expect_draws_cleanly();
}

// With the melody list shown and the pointer on an entry, what the instrument panel opens with
// is made ahead: its pictures as textures and the chosen melody's name. The click on the entry
// then opens the panel and its pictures tween without a picture drawn, a text made or one of
// the panel's pictures unpacked.
TEST_F(GameScreenRender, TheInstrumentPanelOpensFromTheListWithItsArtAndTitleMadeAhead) {
  show_only(game_->ChoseMelodyPanel);
  Object& entry = *game_->SelectedMelodies.at(4);
  const Vec2 at = entry.component<Widget>().rect().centre();
  runtime.pointer().queue({PointerEvent::Kind::Move, 0, at, true});
  runtime.advance_frame(0.02f);
  ASSERT_EQ(shown_screen(*game_), "melody list");
  const NextPanel next = next_panel(*game_);
  ASSERT_EQ(next.panel, game_->ChoseInstrumentPanel.get());
  ASSERT_NE(next.label, nullptr);
  EXPECT_EQ(next.text, MainScript::EntryMelodyName(entry));
  EXPECT_FALSE(next.text.empty());

  const std::vector<ArtRequest> wanted =
      WidgetRenderer::art_of_panel(runtime.widgets(), *next.panel, box_);
  ASSERT_FALSE(wanted.empty());
  SpriteCache& cache = drawer_->sprites();
  const auto all_made = [&] {
    return std::all_of(wanted.begin(), wanted.end(),
                       [&](const ArtRequest& r) { return cache.has_texture(r); });
  };
  for (int k = 0; k < 10'000 && (k < 2 * WidgetRenderer::kArtAheadEvery || !all_made()); ++k) {
    runtime.advance_frame(0.02f);
    draw();
    drawer_->make_texts_ahead(runtime.widgets(), box_, std::numeric_limits<std::uint64_t>::max());
    drawer_->make_art_ahead(runtime.widgets(), box_);
    const NextPanel now = next_panel(*game_);
    drawer_->ready_art(runtime.widgets(), now.panel, box_);
    if (now.label) drawer_->make_text_ahead(*now.label, now.text, box_);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(all_made());

  const std::uint64_t drawn = cache.rasterised_count();
  const std::uint64_t unpacked = cache.unpacked_count();
  const std::uint64_t texts = drawer_->texts().made_count();
  runtime.pointer().queue({PointerEvent::Kind::Down, 0, at, true});
  runtime.pointer().queue({PointerEvent::Kind::Up, 0, at, true});
  runtime.advance_frame(0.02f);
  draw();
  ASSERT_EQ(shown_screen(*game_), "instrument panel");
  for (int k = 0; k < 20; ++k) {
    runtime.advance_frame(0.02f);
    draw();
  }
  EXPECT_EQ(cache.rasterised_count(), drawn);
  // The notice of the chosen instrument's missing sounds (the test's assets have none) is
  // the one text the click makes.
  const Object* notice = game_->ChoseInstrumentPanel->find("SoundsNotice");
  ASSERT_NE(notice, nullptr);
  const bool notice_shown = !notice->component<Label>().text().empty();
  EXPECT_EQ(drawer_->texts().made_count(), texts + (notice_shown ? 1 : 0))
      << "the melody's name was made ahead";
  EXPECT_LE(cache.unpacked_count(), unpacked + 1) << "the chosen entry's highlight at most";
}

}  // namespace
}  // namespace podium::sdl
