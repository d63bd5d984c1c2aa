#pragma once

// A picture's pixels packed without loss (LZ4). The art kept ahead for screens not shown is
// mostly smooth fills and runs of one colour: packed, it takes a small part of its pixels'
// memory, and a texture is made of it again in a fraction of a millisecond, with no drawing.

#include <optional>
#include <vector>

#include "platform/sdl/art_bridge.h"

namespace podium::sdl {

struct PackedImage {
  int width = 0;
  int height = 0;
  std::vector<char> bytes;
};

PackedImage pack(const ArtImage& image);
// The pixels as they were packed; empty when the bytes do not unpack to the picture's size.
std::optional<ArtImage> unpack(const PackedImage& packed);

}  // namespace podium::sdl
