#include "app/bots/play_tally.h"

#include <algorithm>

#include "core/core_button.h"
#include "performance/main_script.h"

namespace podium {

namespace {
using ClickReceiver = void (Core::*)(Object&, const std::vector<std::int32_t>&);
}

PlayTally::PlayTally(const PlayTally& other)
    : Cloneable(other), hits(other.hits), wrong_presses(other.wrong_presses) {}

PlayTally::~PlayTally() {
  Core_button::WasClick.unsubscribe_all(*this);
}

void PlayTally::on_create() {
  Core::on_create();
  Core_button::WasClick.subscribe(*this, static_cast<ClickReceiver>(&PlayTally::key_clicked));
}

std::int64_t PlayTally::misses() const {
  return game ? static_cast<std::int64_t>(game->progresscount) - hits : 0;
}

void PlayTally::key_clicked(Object& obj, const std::vector<std::int32_t>& /*froms*/) {
  if (!game || !game->isPlay) return;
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
