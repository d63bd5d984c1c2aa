// Presses nothing, except the lit key once when the first-play tutorial waits for a press.
#include "app/bots/bot_factory.h"
#include "app/bots/bot_keys.h"

namespace podium::bots {

namespace {

class IdleBot : public Bot {
 public:
  void act(PlayView& view) override {
    MainScript& game = view.game();
    if (closed_tutorial_ || !game.isPlay || !tutorial_open(game)) return;
    if (Object* key = first_lit_key(game)) {
      view.tap(*key);
      closed_tutorial_ = true;
    }
  }

 private:
  bool closed_tutorial_ = false;
};

}  // namespace

std::unique_ptr<Bot> make_idle_bot() {
  return std::make_unique<IdleBot>();
}

}  // namespace podium::bots
