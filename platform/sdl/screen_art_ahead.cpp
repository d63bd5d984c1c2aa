#include "platform/sdl/screen_art_ahead.h"

namespace podium::sdl {

bool ScreenArtAhead::keep(const std::vector<ArtRequest>& wanted, SpriteCache& cache) {
  collect(cache);
  std::vector<ArtRequest> fresh;
  for (const ArtRequest& r : wanted) {
    if (failed_.contains({r.key, {r.width, r.height}})) continue;
    // Kept packed, not as textures: those of a screen left behind go stale as they would.
    if (cache.has_packed(r))
      cache.touch_packed(r);
    else
      fresh.push_back(r);
  }
  if (fresh.empty()) return true;
  if (!batch_)
    batch_ = std::make_unique<ArtBatch>(std::move(fresh), kThreads, ArtBatch::Output::Packed);
  return false;
}

void ScreenArtAhead::collect(SpriteCache& cache) {
  if (!batch_ || !batch_->done()) return;
  // A picture that failed here is left for the draw to find out about, as it would have.
  for (ArtBatch::Drawn& d : batch_->take()) {
    if (d.packed)
      cache.adopt_packed(d.request, std::move(*d.packed));
    else
      failed_.insert({d.request.key, {d.request.width, d.request.height}});
  }
  batch_.reset();
}

}  // namespace podium::sdl
