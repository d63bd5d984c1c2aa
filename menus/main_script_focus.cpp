// The application's pause and focus notifications, and the automatic pause on focus loss.
#include "core/preference_keys.h"
#include "performance/main_script.h"
#include "platform/runtime.h"

namespace podium {

void MainScript::on_application_pause(bool pauseState) {
  paused = pauseState;
}

void MainScript::on_application_focus(bool pauseState) {
  paused = !pauseState;
  // Losing the focus pauses a running performance, but not before the player has once
  // completed the first-play tutorial; regaining it resumes nothing.
  if (!isPlay) return;
  if (pauseState) return;
  if (pausebool) return;
  const Preferences& store = runtime().preferences();
  if (store.get_int(prefs::kInShop) != 0) return;
  if (store.get_int(prefs::kTutorial) != 1) return;
  if (pausegamebool) return;
  PauseGame();
}

}  // namespace podium
