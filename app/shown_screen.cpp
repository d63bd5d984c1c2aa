#include "app/shown_screen.h"

#include "performance/main_script.h"
#include "platform/button.h"
#include "platform/label.h"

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

NextPanel next_panel(const MainScript& game) {
  NextPanel next;
  if (shown_screen(game) != "melody list") return next;
  next.panel = game.ChoseInstrumentPanel.get();
  const Object* chosen = game.ChosenMelodyLabel.get();
  next.label = chosen ? chosen->get_component<Label>() : nullptr;
  for (const ObjectRef& ref : game.SelectedMelodies) {
    const Object* entry = ref.get();
    const auto* button = entry ? entry->get_component<Button>() : nullptr;
    if (!button || !entry->active_in_hierarchy() ||
        (button->state() != Button::State::Hover && button->state() != Button::State::Pressed))
      continue;
    next.text = MainScript::EntryMelodyName(*entry);
    return next;
  }
  next.label = nullptr;
  return next;
}

}  // namespace podium
