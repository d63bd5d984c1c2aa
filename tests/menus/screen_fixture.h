#pragma once

// The whole game screen on the headless backend, with in-memory preferences and the game's
// melody files, driven by pointer taps at the widgets.
#include <gtest/gtest.h>

#include <string>

#include "core/core_button.h"
#include "melody/exg.h"
#include "menus/game_screen.h"
#include "menus/scene_names.h"
#include "platform/headless/headless_backend.h"
#include "platform/label.h"
#include "platform/sprite.h"
#include "tests/support/class_wide_state.h"

namespace podium {

struct MainScriptProbe {
  static void ChoseMelody(MainScript& m, Object& entry) { m.ChoseMelody(entry); }
  static void PlayNoteMaestroStart(MainScript& m) { m.PlayNoteMaestroStart(); }
  static void ResetFunction(MainScript& m) { m.ResetFunction(); }
};

class ScreenTest : public testing::FreshClassWideState<> {
 protected:
  static RuntimeOptions options() {
    RuntimeOptions o;
    o.asset_roots = {PODIUM_TEST_ASSETS_DIR};
    return o;
  }

  // A fault that the runtime's guard caught and logged fails the test that caused it.
  void TearDown() override {
    for (const std::string& line : runtime.log().lines())
      EXPECT_NE(line.rfind(Runtime::kFaultLinePrefix, 0), 0u) << line;
  }

  // Builds the screen; `before_start` may fill the store before the start-up reads it.
  template <class F>
  void start(F before_start, GameScreenOptions screen = {}) {
    game = &build_game_screen(runtime, screen);
    before_start(runtime.preferences());
    backend.run_frame();
  }
  void start() {
    start([](Preferences&) {});
  }

  Object& find(const std::string& name) {
    Object* o = runtime.scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  void tap(const std::string& name) { backend.tap(find(name)); }
  // Main menu, melody entry, instrument, play.
  void start_performance(int slot, const char* instrument = scene_names::kPiano) {
    tap(scene_names::kMenuPlayButton);
    tap(scene_names::melody_entry(slot));
    tap(instrument);
    tap(scene_names::kPlayButton);
  }
  Preferences& prefs() { return runtime.preferences(); }
  float time_scale() const { return runtime.clock().time_scale(); }

  Runtime runtime{options()};
  HeadlessBackend backend{runtime, 50};
  MainScript* game = nullptr;
};

}  // namespace podium
