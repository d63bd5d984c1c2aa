#include "platform/sdl/art_bridge.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sdl/art/art_book.h"

namespace podium::sdl {

namespace {
ArtImage convert(art::Image&& image) {
  return ArtImage{image.width, image.height, std::move(image.pixels)};
}
}  // namespace

bool art_has_sprite(std::string_view name) {
  return art::has_sprite(name);
}

bool art_is_conductor(std::string_view template_name) {
  const auto names = art::conductor_names();
  return std::find(names.begin(), names.end(), template_name) != names.end();
}

std::optional<ArtImage> art_draw_sprite(std::string_view name, int width, int height) {
  try {
    return convert(art::draw_sprite(name, width, height));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<ArtImage> art_draw_conductor(std::string_view template_name, std::string_view clip,
                                           float phase, int width, int height) {
  try {
    return convert(art::draw_conductor(template_name, clip, phase, width, height));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void unpremultiply(std::vector<std::uint32_t>& pixels) {
  for (std::uint32_t& p : pixels) {
    const std::uint32_t a = p >> 24;
    if (a == 255) continue;
    if (a == 0) {
      p = 0;
      continue;
    }
    auto channel = [&](int shift) {
      const std::uint32_t c = (p >> shift) & 0xffu;
      return std::min<std::uint32_t>(255u, (c * 255u + a / 2) / a) << shift;
    };
    p = (a << 24) | channel(16) | channel(8) | channel(0);
  }
}

}  // namespace podium::sdl
