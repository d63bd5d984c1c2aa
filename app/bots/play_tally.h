#pragma once

#include <cstdint>
#include <vector>

#include "core/core.h"

namespace podium {

class MainScript;

// Counts a performance's hits, wrong presses and misses as the game judges them. It must be
// created before the game controller: its receiver of key presses then sees a key's lit flag
// before the controller's judging clears it. A replay starts the counts again, so they are
// those of the last performance, as the result is.
class PlayTally : public Cloneable<PlayTally, Core> {
 public:
  MainScript* game = nullptr;
  std::int64_t hits = 0;
  std::int64_t wrong_presses = 0;

  // Groups judged without a hit: every judged group counts once in the game's progress.
  std::int64_t misses() const;

  PlayTally() = default;
  PlayTally(const PlayTally& other);
  ~PlayTally() override;

  void on_create() override;
  void on_fixed_step() override;

 private:
  void key_pressed(Object& obj, bool pressed, const std::vector<std::int32_t>& froms);
  // The game's progress only grows in a performance: seen lower, a replay has begun.
  void follow_replay();
  float seen_progress_ = 0;
};

}  // namespace podium
