#pragma once

// The backend's view of the art library: pictures by name drawn at a pixel size. A name the
// art does not know falls back to a plain rectangle.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace podium::sdl {

// Premultiplied ARGB32 pixels, row-major.
struct ArtImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

bool art_has_sprite(std::string_view name);
bool art_is_conductor(std::string_view template_name);
// Empty when the name is unknown or drawing failed.
std::optional<ArtImage> art_draw_sprite(std::string_view name, int width, int height);
std::optional<ArtImage> art_draw_conductor(std::string_view template_name, std::string_view clip,
                                           float phase, int width, int height);

// Straight-alpha copy of premultiplied pixels, as SDL's ordinary blending expects.
void unpremultiply(std::vector<std::uint32_t>& pixels);

}  // namespace podium::sdl
