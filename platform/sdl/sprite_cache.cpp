#include "platform/sdl/sprite_cache.h"

#include <algorithm>
#include <cmath>

namespace podium::sdl {

namespace {
// Largest texture side we rasterise; anything larger is drawn stretched.
constexpr int kMaxSide = 4096;
// A cached texture counts as near enough while both sides are within this ratio.
constexpr float kNearRatio = 1.5f;

// What an opaque texture's user data points at (never written through).
constexpr char kOpaque = 'o';

float ratio(int a, int b) {
  const float fa = static_cast<float>(std::max(a, 1));
  const float fb = static_cast<float>(std::max(b, 1));
  return fa > fb ? fa / fb : fb / fa;
}
}  // namespace

TextureHandle make_texture(SDL_Renderer* renderer, ArtImage image) {
  unpremultiply(image.pixels);
  return make_straight_texture(renderer, image);
}

TextureHandle make_straight_texture(SDL_Renderer* renderer, const ArtImage& image) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  TextureHandle texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, image.width, image.height));
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture.get(), nullptr, image.pixels.data(),
                    image.width * static_cast<int>(sizeof(std::uint32_t)));
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  // Most pictures have a clear corner, found at once; a backdrop is looked over whole.
  const bool opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                                  [](std::uint32_t p) { return (p >> 24) == 0xff; });
  if (opaque) SDL_SetTextureUserData(texture.get(), const_cast<char*>(&kOpaque));
  return texture;
}

bool opaque_texture(SDL_Texture* texture) {
  return texture && SDL_GetTextureUserData(texture) == &kOpaque;
}

ArtRequest ArtRequest::sprite(const std::string& name, int width, int height) {
  ArtRequest r;
  r.key = name;
  r.width = std::clamp(width, 1, kMaxSide);
  r.height = std::clamp(height, 1, kMaxSide);
  return r;
}

ArtRequest ArtRequest::conductor(const std::string& template_name, const std::string& clip,
                                 float phase, int width, int height) {
  constexpr int kPhases = SpriteCache::kConductorPhases;
  const float wrapped = phase - std::floor(phase);
  const int index = static_cast<int>(wrapped * kPhases) % kPhases;
  ArtRequest r = sprite(template_name, width, height);
  r.key = template_name + '\n' + clip + '\n' + std::to_string(index);
  r.clip = clip;
  r.phase = static_cast<float>(index) / kPhases;
  return r;
}

std::optional<ArtImage> draw_art(const ArtRequest& request) {
  if (request.clip.empty()) return art_draw_sprite(request.key, request.width, request.height);
  return art_draw_conductor(request.name(), request.clip, request.phase, request.width,
                            request.height);
}

SDL_Texture* SpriteCache::sprite(const std::string& name, int width, int height) {
  return texture(ArtRequest::sprite(name, width, height));
}

SDL_Texture* SpriteCache::conductor(const std::string& template_name, const std::string& clip,
                                    float phase, int width, int height) {
  return texture(ArtRequest::conductor(template_name, clip, phase, width, height));
}

bool SpriteCache::would_draw(const ArtRequest& request) const {
  const auto it = families_.find(request.key);
  if (it == families_.end()) return true;
  const Family& family = it->second;
  if (family.unknown) return false;
  const Entry* nearest = nullptr;
  float nearest_ratio = 0;
  for (const Entry& e : family.entries) {
    if (e.width == request.width && e.height == request.height) return false;
    const float r = std::max(ratio(e.width, request.width), ratio(e.height, request.height));
    if (!nearest || r < nearest_ratio) {
      nearest = &e;
      nearest_ratio = r;
    }
  }
  if (has_packed(request)) return false;  // unpacked, not drawn
  if (!nearest || nearest_ratio > kNearRatio) return true;
  return settle_count(family, request.width, request.height) >= kSettleFrames;
}

bool SpriteCache::has_own(const ArtRequest& request) const {
  const auto it = families_.find(request.key);
  if (it == families_.end()) return false;
  if (it->second.unknown) return true;
  return has_packed(request) ||
         std::any_of(it->second.entries.begin(), it->second.entries.end(), [&](const Entry& e) {
           return e.width == request.width && e.height == request.height;
         });
}

SpriteCache::Packed* SpriteCache::packed_of(Family& family, int width, int height) {
  const auto it = std::find_if(family.packed.begin(), family.packed.end(), [&](const Packed& p) {
    return p.image.width == width && p.image.height == height;
  });
  return it == family.packed.end() ? nullptr : &*it;
}

bool SpriteCache::has_packed(const ArtRequest& request) const {
  const auto it = families_.find(request.key);
  return it != families_.end() &&
         std::any_of(it->second.packed.begin(), it->second.packed.end(), [&](const Packed& p) {
           return p.image.width == request.width && p.image.height == request.height;
         });
}

void SpriteCache::adopt_packed(const ArtRequest& request, PackedImage packed) {
  Family& family = families_[request.key];
  if (family.unknown || packed_of(family, request.width, request.height)) return;
  if (packed.width != request.width || packed.height != request.height) return;
  ++rasterised_;
  family.packed.push_back({std::move(packed), frame_});
}

void SpriteCache::touch_packed(const ArtRequest& request) {
  const auto it = families_.find(request.key);
  if (it == families_.end()) return;
  if (Packed* p = packed_of(it->second, request.width, request.height)) p->last_used = frame_;
}

const PackedImage* SpriteCache::packed(const ArtRequest& request) const {
  const auto it = families_.find(request.key);
  if (it == families_.end()) return nullptr;
  for (const Packed& p : it->second.packed)
    if (p.image.width == request.width && p.image.height == request.height) return &p.image;
  return nullptr;
}

bool SpriteCache::has_texture(const ArtRequest& request) const {
  const auto it = families_.find(request.key);
  return it != families_.end() &&
         std::any_of(it->second.entries.begin(), it->second.entries.end(), [&](const Entry& e) {
           return e.width == request.width && e.height == request.height;
         });
}

void SpriteCache::adopt_unpacked(const ArtRequest& request, const ArtImage& straight) {
  if (straight.width != request.width || straight.height != request.height) return;
  if (has_texture(request)) return;
  Family& family = families_[request.key];
  if (family.unknown) return;
  TextureHandle texture = make_straight_texture(renderer_, straight);
  if (!texture) return;  // the draw makes it as it would have
  ++unpacked_;
  forget_pending(family, request.width, request.height);
  family.entries.push_back({request.width, request.height, std::move(texture), frame_});
}

int SpriteCache::settle_count(const Family& family, int width, int height) const {
  for (const Pending& p : family.pending) {
    if (p.width != width || p.height != height) continue;
    if (p.last_frame == frame_) return p.frames;
    return p.last_frame + 1 == frame_ ? p.frames + 1 : 1;
  }
  return 1;
}

void SpriteCache::forget_pending(Family& family, int width, int height) {
  std::erase_if(family.pending,
                [&](const Pending& p) { return p.width == width && p.height == height; });
}

void SpriteCache::adopt(const ArtRequest& request, std::optional<ArtImage> straight) {
  Family& family = families_[request.key];
  if (family.unknown) return;
  for (const Entry& e : family.entries)
    if (e.width == request.width && e.height == request.height) return;
  TextureHandle texture = straight ? make_straight_texture(renderer_, *straight) : nullptr;
  if (!texture) {
    family.unknown = true;
    missing_.insert(std::string(request.name()));
    return;
  }
  ++rasterised_;
  forget_pending(family, request.width, request.height);
  family.entries.push_back({request.width, request.height, std::move(texture), frame_});
}

void SpriteCache::touch(const ArtRequest& request) {
  const auto it = families_.find(request.key);
  if (it == families_.end()) return;
  for (Entry& e : it->second.entries)
    if (e.width == request.width && e.height == request.height) e.last_used = frame_;
}

SDL_Texture* SpriteCache::texture(const ArtRequest& request) {
  const int width = request.width;
  const int height = request.height;
  Family& family = families_[request.key];
  if (family.unknown) return nullptr;

  Entry* nearest = nullptr;
  float nearest_ratio = 0;
  for (Entry& e : family.entries) {
    if (e.width == width && e.height == height) {
      e.last_used = frame_;
      if (Packed* packed = packed_of(family, width, height)) packed->last_used = frame_;
      return e.texture.get();
    }
    const float r = std::max(ratio(e.width, width), ratio(e.height, height));
    if (!nearest || r < nearest_ratio) {
      nearest = &e;
      nearest_ratio = r;
    }
  }
  if (const Packed* packed = packed_of(family, width, height)) {
    const std::optional<ArtImage> image = unpack(packed->image);
    if (TextureHandle texture = image ? make_straight_texture(renderer_, *image) : nullptr) {
      ++unpacked_;
      forget_pending(family, width, height);
      family.entries.push_back({width, height, std::move(texture), frame_});
      return family.entries.back().texture.get();
    }
  }
  if (nearest && nearest_ratio <= kNearRatio) {
    const int count = settle_count(family, width, height);
    auto p = std::find_if(family.pending.begin(), family.pending.end(),
                          [&](const Pending& q) { return q.width == width && q.height == height; });
    if (p == family.pending.end()) p = family.pending.insert(family.pending.end(), {width, height});
    p->frames = count;
    p->last_frame = frame_;
    if (count < kSettleFrames) {
      nearest->last_used = frame_;
      return nearest->texture.get();
    }
  }

  std::optional<ArtImage> image = draw_art(request);
  TextureHandle texture = image ? make_texture(renderer_, std::move(*image)) : nullptr;
  if (!texture) {
    family.unknown = true;
    missing_.insert(std::string(request.name()));
    return nullptr;
  }
  ++rasterised_;
  forget_pending(family, width, height);
  family.entries.push_back({width, height, std::move(texture), frame_});
  return family.entries.back().texture.get();
}

void SpriteCache::end_frame() {
  ++frame_;
  // A texture with a packed copy is made again in no time: it goes soon after it is last
  // drawn, and with it what the screen left behind showed.
  for (auto& named : families_) {
    Family& family = named.second;
    if (family.packed.empty()) continue;
    std::erase_if(family.entries, [&](const Entry& e) {
      return e.last_used + kPackedStaleFrames < frame_ && packed_of(family, e.width, e.height);
    });
  }
  if (frame_ % 60 != 0) return;
  for (auto& [key, family] : families_) {
    std::erase_if(family.entries,
                  [&](const Entry& e) { return e.last_used + kStaleFrames < frame_; });
    std::erase_if(family.pending, [&](const Pending& p) { return p.last_frame + 1 < frame_; });
    std::erase_if(family.packed,
                  [&](const Packed& p) { return p.last_used + kStaleFrames < frame_; });
  }
}

std::size_t SpriteCache::texture_count() const {
  std::size_t n = 0;
  for (const auto& [key, family] : families_) n += family.entries.size();
  return n;
}

}  // namespace podium::sdl
