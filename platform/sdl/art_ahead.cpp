#include "platform/sdl/art_ahead.h"

namespace podium::sdl {

void ArtAhead::keep(const std::vector<ArtRequest>& wanted, SpriteCache& cache) {
  if (batch_ && batch_->done()) hand_over(cache);
  std::vector<std::pair<int, int>> sizes;
  sizes.reserve(wanted.size());
  for (const ArtRequest& r : wanted) sizes.emplace_back(r.width, r.height);
  frames_ = sizes == last_sizes_ ? frames_ + 1 : 1;
  if (frames_ == 1) last_sizes_ = std::move(sizes);
  std::vector<ArtRequest> fresh;
  for (const ArtRequest& r : wanted) {
    if (cache.has_packed(r))
      cache.touch_packed(r);
    else if (!failed_.contains(r.key) && !cache.missing().contains(std::string(r.name())))
      fresh.push_back(r);
  }
  if (fresh.empty() || batch_ || frames_ < SpriteCache::kSettleFrames) return;
  batch_ = std::make_unique<ArtBatch>(std::move(fresh), ArtBatch::default_threads(),
                                      ArtBatch::Output::Packed);
}

void ArtAhead::finish(SpriteCache& cache) {
  if (batch_) hand_over(cache);
}

void ArtAhead::hand_over(SpriteCache& cache) {
  for (ArtBatch::Drawn& d : batch_->take()) {
    // A picture that failed here is left for the draw to find out about, as it would have.
    if (d.packed)
      cache.adopt_packed(d.request, std::move(*d.packed));
    else
      failed_.insert(d.request.key);
  }
  batch_.reset();
}

}  // namespace podium::sdl
