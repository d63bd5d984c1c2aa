// Reacts as a person does: presses the key of each newly lit group a set time after it lights,
// give or take a random offset, and never presses a key that is not lit.
#include <optional>
#include <random>

#include "app/bots/bot_factory.h"
#include "app/bots/bot_keys.h"
#include "performance/zones.h"
#include "platform/runtime.h"

namespace podium::bots {

namespace {

class ReactionBot : public Bot {
 public:
  explicit ReactionBot(const Reaction& reaction) : reaction_(reaction), engine_(reaction.seed) {}

  void act(PlayView& view) override {
    MainScript& game = view.game();
    if (!game.isPlay) {
      pending_.reset();
      answered_ = -1;
      return;
    }
    // Reaction time runs in real time: the tutorial stops the game's clock, not the player.
    const double now = view.runtime().clock().unscaled_time();
    Object* key = first_lit_key(game);
    if (!key) return;
    if (!pending_ || pending_->group != game.i) {
      if (answered_ == game.i) return;  // the last note is lit again on every step
      pending_ = Pending{game.i, now + reaction_.seconds + offset()};
    }
    if (now < pending_->due) return;
    // A mark has just reached the dead line: the next step judges that miss and may put the
    // key out before this press arrives, so the press waits for the step.
    if (DestroyNoteByColliderDeadLine::isdestroy) return;
    view.tap(*key);
    answered_ = game.i;
    pending_.reset();
  }

 private:
  struct Pending {
    std::int32_t group;
    double due;
  };

  double offset() {
    if (reaction_.jitter <= 0) return 0;
    return std::uniform_real_distribution<double>(-reaction_.jitter, reaction_.jitter)(engine_);
  }

  Reaction reaction_;
  std::mt19937 engine_;
  std::optional<Pending> pending_;
  std::int32_t answered_ = -1;
};

}  // namespace

std::unique_ptr<Bot> make_reaction_bot(const Reaction& reaction) {
  return std::make_unique<ReactionBot>(reaction);
}

}  // namespace podium::bots
