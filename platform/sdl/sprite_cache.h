#pragma once

// Textures of the art, rasterised at the pixel size they are shown at and kept per (name,
// size). While a size keeps changing (a scale tween), the nearest texture already made is
// drawn stretched; once a size holds for a few frames it gets a crisp texture of its own.
// Textures not drawn for a while are released.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/art_bridge.h"
#include "platform/sdl/sdl_handles.h"

namespace podium::sdl {

// A texture made from premultiplied ARGB32 pixels, blended with straight alpha.
TextureHandle make_texture(SDL_Renderer* renderer, ArtImage image);

class SpriteCache {
 public:
  static constexpr int kConductorPhases = 16;

  explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // nullptr when the art has no sprite of that name (remembered in missing()).
  SDL_Texture* sprite(const std::string& name, int width, int height);
  // One of kConductorPhases pre-rendered frames of the clip, made when first needed.
  SDL_Texture* conductor(const std::string& template_name, const std::string& clip, float phase,
                         int width, int height);

  // Called once per drawn frame: ages the textures and releases the stale ones.
  void end_frame();

  const std::set<std::string>& missing() const { return missing_; }
  std::size_t texture_count() const;
  std::uint64_t rasterised_count() const { return rasterised_; }

  // Draws a size change waits before it gets its own texture.
  static constexpr int kSettleFrames = 6;
  // Frames a texture may go undrawn before it is released.
  static constexpr std::uint64_t kStaleFrames = 600;

 private:
  struct Entry {
    int width = 0;
    int height = 0;
    TextureHandle texture;
    std::uint64_t last_used = 0;
  };
  struct Family {
    std::vector<Entry> entries;
    bool unknown = false;
    int pending_width = 0;
    int pending_height = 0;
    int pending_frames = 0;
  };
  using Draw = std::function<std::optional<ArtImage>(int, int)>;
  SDL_Texture* lookup(const std::string& key, int width, int height, const Draw& draw);

  SDL_Renderer* renderer_;
  std::map<std::string, Family> families_;
  std::set<std::string> missing_;
  std::uint64_t frame_ = 0;
  std::uint64_t rasterised_ = 0;
};

}  // namespace podium::sdl
