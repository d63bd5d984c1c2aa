#pragma once

// Pictures the coming frames will ask for, drawn on worker threads while the frames go on and
// handed to the sprite cache packed once all of them are drawn: the frames never wait for them
// and draw meanwhile what they need themselves. Used for the conductor's animation frames,
// which the animation would otherwise reach one at a time while the player presses in time;
// each frame it reaches is unpacked into a texture, which goes soon after the animation has
// moved on (a clip's sixteen frames as textures would hold a few megabytes).

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/art_batch.h"
#include "platform/sdl/sprite_cache.h"

namespace podium::sdl {

class ArtAhead {
 public:
  // Called once a frame with the pictures to keep made (an empty list when there are none):
  // once their sizes have held over the settling frames (not while a size changes), those the
  // cache keeps no packed copy of are drawn ahead and packed; the packed copies of the others
  // are kept from going stale while asked for.
  void keep(const std::vector<ArtRequest>& wanted, SpriteCache& cache);
  // Whether pictures are being drawn now.
  bool busy() const { return batch_ != nullptr; }
  // Waits for the pictures under way and hands them to the cache.
  void finish(SpriteCache& cache);

 private:
  void hand_over(SpriteCache& cache);

  std::unique_ptr<ArtBatch> batch_;
  std::set<std::string> failed_;  // pictures that could not be drawn here, not asked for again
  std::vector<std::pair<int, int>> last_sizes_;  // of the pictures asked for in the frames before
  int frames_ = 0;                               // in a row
};

}  // namespace podium::sdl
