#pragma once

// Textures of the art, rasterised at the pixel size they are shown at and kept per (name,
// size). While a size keeps changing (a scale tween), the nearest texture already made is
// drawn stretched; once a size holds for a few frames it gets a crisp texture of its own.
// Textures not drawn for a while are released.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/art_bridge.h"
#include "platform/sdl/packed_image.h"
#include "platform/sdl/sdl_handles.h"

namespace podium::sdl {

// A texture made from premultiplied ARGB32 pixels, blended with straight alpha.
TextureHandle make_texture(SDL_Renderer* renderer, ArtImage image);
// The same from pixels already in straight alpha.
TextureHandle make_straight_texture(SDL_Renderer* renderer, const ArtImage& image);
// Whether every pixel of a texture made by those is opaque: drawn untinted, wholly shown and
// unturned, it covers what lies below exactly as a blended copy would, without the blending.
bool opaque_texture(SDL_Texture* texture);

// One picture of the art at one pixel size: a sprite, or one frame of a conductor's clip.
struct ArtRequest {
  std::string key;   // the sprite's name, or the template's, the clip's and the frame's
  std::string clip;  // empty for a sprite
  float phase = 0;   // the frame's own phase within the clip
  int width = 0;
  int height = 0;

  // The sprite's or the conductor template's name.
  std::string_view name() const { return std::string_view(key).substr(0, key.find('\n')); }

  static ArtRequest sprite(const std::string& name, int width, int height);
  // The frame of the clip nearest below `phase`, one of SpriteCache::kConductorPhases.
  static ArtRequest conductor(const std::string& template_name, const std::string& clip,
                              float phase, int width, int height);
  friend bool operator==(const ArtRequest&, const ArtRequest&) = default;
};

// Draws the picture (premultiplied); empty when the art has no such picture or drawing failed.
// Safe to call from any thread.
std::optional<ArtImage> draw_art(const ArtRequest& request);

class SpriteCache {
 public:
  static constexpr int kConductorPhases = 16;

  explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // nullptr when the art has no sprite of that name (remembered in missing()).
  SDL_Texture* sprite(const std::string& name, int width, int height);
  // One of kConductorPhases pre-rendered frames of the clip, made when first needed.
  SDL_Texture* conductor(const std::string& template_name, const std::string& clip, float phase,
                         int width, int height);

  // The texture for the request, drawn now when the cache has none near its size (nullptr
  // when the art has no such picture).
  SDL_Texture* texture(const ArtRequest& request);
  // Whether texture() would draw this picture now: the art has it (as far as the cache knows)
  // and no texture of a near enough size may stand in for it.
  bool would_draw(const ArtRequest& request) const;
  // Whether the cache has the request's picture of its own size (a texture or packed), or
  // knows the art has none.
  bool has_own(const ArtRequest& request) const;
  // A picture drawn elsewhere (straight alpha) becomes the request's texture, as if texture()
  // had drawn it; an empty one marks the name as missing, as a failed draw would.
  void adopt(const ArtRequest& request, std::optional<ArtImage> straight);

  // Keeps the request's texture of its own size from going stale, as a draw of it would.
  void touch(const ArtRequest& request);

  // A picture drawn elsewhere and packed (straight alpha) is kept packed: the first texture()
  // of its size unpacks it into a texture, drawing nothing, which goes stale soon after it is
  // last drawn (kPackedStaleFrames); the packed copy stays while it is drawn or touch_packed()
  // keeps it fresh.
  void adopt_packed(const ArtRequest& request, PackedImage packed);
  bool has_packed(const ArtRequest& request) const;
  void touch_packed(const ArtRequest& request);
  // The request's packed copy, if the cache keeps one (valid until the next call that changes
  // the cache).
  const PackedImage* packed(const ArtRequest& request) const;
  // Whether the cache has a texture of the request's own size.
  bool has_texture(const ArtRequest& request) const;
  // A packed copy unpacked elsewhere (straight alpha) becomes the request's texture, as the
  // first texture() of its size would have made it (counted as unpacked, not drawn).
  void adopt_unpacked(const ArtRequest& request, const ArtImage& straight);

  // Called once per drawn frame: ages the textures and releases the stale ones.
  void end_frame();

  const std::set<std::string>& missing() const { return missing_; }
  std::size_t texture_count() const;
  std::uint64_t rasterised_count() const { return rasterised_; }
  // Textures made from packed pictures so far.
  std::uint64_t unpacked_count() const { return unpacked_; }

  // Frames in a row a size is drawn stretched before it gets its own texture.
  static constexpr int kSettleFrames = 6;
  // Frames a texture may go undrawn before it is released: about three seconds, so that the
  // screen left behind does not stay in memory beside the next one for long.
  static constexpr std::uint64_t kStaleFrames = 180;
  // The same for a texture of a picture kept packed, and for the packed copy while neither
  // it is drawn nor touch_packed() keeps it fresh: kStaleFrames.
  static constexpr std::uint64_t kPackedStaleFrames = 10;

 private:
  struct Entry {
    int width = 0;
    int height = 0;
    TextureHandle texture;
    std::uint64_t last_used = 0;
  };
  struct Packed {
    PackedImage image;
    std::uint64_t last_used = 0;
  };
  // A size asked for without a texture of its own: in how many frames in a row, up to which.
  struct Pending {
    int width = 0;
    int height = 0;
    int frames = 0;
    std::uint64_t last_frame = 0;
  };
  struct Family {
    std::vector<Entry> entries;
    // Each size settles on its own, so a picture shown at two sizes at once gets both.
    std::vector<Pending> pending;
    std::vector<Packed> packed;
    bool unknown = false;
  };
  // The frames in a row the size has been asked for, counting this one.
  int settle_count(const Family& family, int width, int height) const;
  void forget_pending(Family& family, int width, int height);
  static Packed* packed_of(Family& family, int width, int height);

  SDL_Renderer* renderer_;
  std::map<std::string, Family> families_;
  std::set<std::string> missing_;
  std::uint64_t frame_ = 0;
  std::uint64_t rasterised_ = 0;
  std::uint64_t unpacked_ = 0;
};

}  // namespace podium::sdl
