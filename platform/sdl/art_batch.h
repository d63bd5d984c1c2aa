#pragma once

// Pictures of the art drawn side by side on worker threads: a screen's worth of new art at
// once, or the first picture's art while the renderer starts. The largest pictures are handed
// out first, so the threads finish close together.

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "platform/sdl/art_bridge.h"
#include "platform/sdl/packed_image.h"
#include "platform/sdl/sprite_cache.h"

namespace podium::sdl {

class ArtBatch {
 public:
  struct Drawn {
    ArtRequest request;
    std::optional<ArtImage> straight;   // straight alpha, ready for a texture; empty on failure
    std::optional<PackedImage> packed;  // the same packed, in a batch that packs instead
  };
  enum class Output { Pixels, Packed };

  // Starts drawing at once, on at most `threads` threads (at least one) and never more
  // threads than pictures; with Output::Packed, each picture is packed where it is drawn.
  explicit ArtBatch(std::vector<ArtRequest> requests, unsigned threads = default_threads(),
                    Output output = Output::Pixels);
  // Waits for the threads.
  ~ArtBatch();
  ArtBatch(const ArtBatch&) = delete;
  ArtBatch& operator=(const ArtBatch&) = delete;

  // Whether the batch draws this picture (at once, without waiting for it).
  bool has(const ArtRequest& request) const;
  // Whether every picture is drawn: take() would not wait.
  bool done() const { return finished_.load() == drawn_.size(); }
  // Draws on the calling thread too until every picture is drawn, then hands them over,
  // largest first; the batch is empty afterwards.
  std::vector<Drawn> take();

  // The processor's threads less one for the caller, at least one and at most four.
  static unsigned default_threads();

 private:
  void work();
  void join();

  std::vector<Drawn> drawn_;
  Output output_ = Output::Pixels;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> finished_{0};
  std::vector<std::thread> threads_;
};

}  // namespace podium::sdl
