#include "app/bots/play_tally.h"

#include <algorithm>

#include "core/core_button.h"
#include "performance/main_script.h"

namespace podium {

namespace {
using PressReceiver = void (Core::*)(Object&, bool, const std::vector<std::int32_t>&);
}

PlayTally::PlayTally(const PlayTally& other)
    : Cloneable(other),
      hits(other.hits),
      wrong_presses(other.wrong_presses),
      seen_progress_(other.seen_progress_) {}

PlayTally::~PlayTally() {
  Core_button::WasPress.unsubscribe_all(*this);
}

void PlayTally::on_create() {
  Core::on_create();
  Core_button::WasPress.subscribe(*this, static_cast<PressReceiver>(&PlayTally::key_pressed));
}

void PlayTally::on_fixed_step() {
  Core::on_fixed_step();
  follow_replay();
}

void PlayTally::follow_replay() {
  if (!game) return;
  if (game->progresscount < seen_progress_) {
    hits = 0;
    wrong_presses = 0;
  }
  seen_progress_ = game->progresscount;
}

std::int64_t PlayTally::misses() const {
  return game ? static_cast<std::int64_t>(game->progresscount) - hits : 0;
}

void PlayTally::key_pressed(Object& obj, bool pressed, const std::vector<std::int32_t>& /*froms*/) {
  if (!pressed || !game || !game->isPlay) return;
  follow_replay();
  const bool is_key = std::any_of(game->Keys.begin(), game->Keys.end(),
                                  [&](const ObjectRef& key) { return key.get() == &obj; });
  if (!is_key) return;
  if (obj.component<Core_button>().isSelected) {
    ++hits;
  } else {
    ++wrong_presses;
  }
}

}  // namespace podium
