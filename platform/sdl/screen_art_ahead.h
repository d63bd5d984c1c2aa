#pragma once

// The art of the screens not shown (and of the widgets hidden on the one shown), drawn on a
// worker thread while the frames go on, at the size each widget would be drawn at now, and
// kept packed (packed_image.h): a screen that opens finds its pictures made and only unpacks
// them, instead of drawing them on the frame it opens in (tens of milliseconds for a panel's
// backdrop), and a screen's pictures take a small part of their pixels' memory while unseen.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/art_batch.h"
#include "platform/sdl/sprite_cache.h"

namespace podium::sdl {

class ScreenArtAhead {
 public:
  // One worker thread: the frames go on beside it, on a machine with two cores too.
  static constexpr unsigned kThreads = 1;

  // Called now and then with every picture the widgets would ask for, shown or not: those the
  // cache keeps no packed copy of at their own size are drawn and packed on the worker thread
  // (one batch at a time), the others' packed copies are kept from going stale (textures made
  // of them go stale as any do). Never waits. True once all of them are made.
  bool keep(const std::vector<ArtRequest>& wanted, SpriteCache& cache);
  // Hands the pictures of a batch over to the cache once all of them are drawn; never waits.
  void collect(SpriteCache& cache);
  // Whether pictures are being drawn now.
  bool busy() const { return batch_ != nullptr; }

 private:
  std::unique_ptr<ArtBatch> batch_;
  // Pictures that could not be drawn here, not asked for again (a draw finds out about them).
  std::set<std::pair<std::string, std::pair<int, int>>> failed_;
};

}  // namespace podium::sdl
