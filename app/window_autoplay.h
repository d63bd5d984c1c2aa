#pragma once

#include <memory>
#include <optional>

#include "app/bots/bot.h"
#include "platform/math.h"

namespace podium {

class MainScript;
class Runtime;

// The perfect bot at the window's keys: it presses through the same pointer input as the
// player, one tap at a time, while the player chooses melodies with the mouse as usual.
class WindowAutoplay : public PlayView {
 public:
  WindowAutoplay(Runtime& runtime, MainScript& game);

  Runtime& runtime() override { return runtime_; }
  MainScript& game() override { return game_; }
  void tap(const Object& target) override;

  // Before every runtime frame: finishes a tap under way, or lets the bot act.
  void before_frame();

 private:
  Runtime& runtime_;
  MainScript& game_;
  std::unique_ptr<Bot> bot_;
  std::optional<Vec2> held_;
  bool releasing_ = false;
};

}  // namespace podium
