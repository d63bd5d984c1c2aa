#include "app/shown_screen.h"

#include "performance/main_script.h"

namespace podium {

namespace {
bool shown(const ObjectRef& panel) {
  const Object* object = panel.get();
  return object && object->active_in_hierarchy();
}
}  // namespace

std::string shown_screen(const MainScript& game) {
  if (shown(game.WinLosePanel)) return "result";
  if (shown(game.PauseGamePanel)) return "pause";
  if (game.isPlay) return "game";
  if (shown(game.ChoseInstrumentPanel)) return "instrument panel";
  if (shown(game.ChoseMelodyPanel)) return "melody list";
  if (shown(game.SettingsMenuPanel)) return "settings";
  return "menu";
}

const Object* next_screen(const MainScript& game) {
  return shown_screen(game) == "melody list" ? game.ChoseInstrumentPanel.get() : nullptr;
}

}  // namespace podium
