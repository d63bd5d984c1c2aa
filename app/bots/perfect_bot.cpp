// Presses a lit key as its group's first mark reaches the play line.
#include "app/bots/bot_factory.h"
#include "app/bots/bot_keys.h"
#include "performance/zones.h"

namespace podium::bots {

namespace {

class PerfectBot : public Bot {
 public:
  void act(PlayView& view) override {
    MainScript& game = view.game();
    if (!game.isPlay) return;
    Object* key = first_lit_key(game);
    if (!key) return;
    // The play line has counted the group's first mark once `chet` passes the note index.
    if (tutorial_open(game) || CreateNoteAreaScript::chet > game.i) view.tap(*key);
  }
};

}  // namespace

std::unique_ptr<Bot> make_perfect_bot() {
  return std::make_unique<PerfectBot>();
}

}  // namespace podium::bots
