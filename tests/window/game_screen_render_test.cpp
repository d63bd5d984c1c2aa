// The real game screen, drawn panel by panel: every sprite it names must be in the art and
// every label must find its font.
#include <gtest/gtest.h>

#include "menus/game_screen.h"
#include "performance/templates.h"
#include "platform/sdl/tests/render_fixture.h"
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

}  // namespace
}  // namespace podium::sdl
