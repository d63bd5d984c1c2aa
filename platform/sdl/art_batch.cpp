#include "platform/sdl/art_batch.h"

#include <algorithm>
#include <system_error>
#include <tuple>

namespace podium::sdl {

ArtBatch::ArtBatch(std::vector<ArtRequest> requests, unsigned threads, Output output)
    : output_(output) {
  const auto area = [](const ArtRequest& r) { return static_cast<long>(r.width) * r.height; };
  std::sort(requests.begin(), requests.end(), [&](const ArtRequest& a, const ArtRequest& b) {
    if (area(a) != area(b)) return area(a) > area(b);
    return std::tie(a.key, a.width) < std::tie(b.key, b.width);
  });
  requests.erase(std::unique(requests.begin(), requests.end()), requests.end());
  drawn_.reserve(requests.size());
  for (ArtRequest& r : requests) drawn_.push_back({std::move(r), std::nullopt, std::nullopt});
  const std::size_t count = std::min<std::size_t>(std::max(threads, 1u), drawn_.size());
  threads_.reserve(count);
  try {
    for (std::size_t k = 0; k < count; ++k) threads_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    // No more threads to be had: the caller draws what is left when it takes the pictures.
  }
}

ArtBatch::~ArtBatch() {
  join();
}

void ArtBatch::work() {
  for (std::size_t i = next_.fetch_add(1); i < drawn_.size(); i = next_.fetch_add(1)) {
    Drawn& d = drawn_[i];
    try {
      d.straight = draw_art(d.request);
      if (d.straight) unpremultiply(d.straight->pixels);
      if (d.straight && output_ == Output::Packed) {
        d.packed = pack(*d.straight);
        d.straight.reset();
        if (d.packed->bytes.empty()) d.packed.reset();
      }
    } catch (const std::exception&) {
      d.straight.reset();  // out of memory: drawn as its colour, as a failed draw is
      d.packed.reset();
    }
    finished_.fetch_add(1);
  }
}

void ArtBatch::join() {
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
}

bool ArtBatch::has(const ArtRequest& request) const {
  // The requests are fixed from the start; the threads only fill in the pictures.
  return std::any_of(drawn_.begin(), drawn_.end(),
                     [&](const Drawn& d) { return d.request == request; });
}

std::vector<ArtBatch::Drawn> ArtBatch::take() {
  work();  // the caller draws alongside
  join();
  std::vector<Drawn> drawn = std::move(drawn_);
  drawn_.clear();
  return drawn;
}

unsigned ArtBatch::default_threads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

}  // namespace podium::sdl
