#include "platform/sdl/packed_image.h"

#include <lz4.h>

#include <cstdint>
#include <limits>

namespace podium::sdl {

namespace {
constexpr std::size_t kPixelBytes = sizeof(std::uint32_t);
}  // namespace

PackedImage pack(const ArtImage& image) {
  PackedImage packed{image.width, image.height, {}};
  const std::size_t size = image.pixels.size() * kPixelBytes;
  if (size == 0 || size > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE)) return packed;
  packed.bytes.resize(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(size))));
  const int written =
      LZ4_compress_default(reinterpret_cast<const char*>(image.pixels.data()), packed.bytes.data(),
                           static_cast<int>(size), static_cast<int>(packed.bytes.size()));
  packed.bytes.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  packed.bytes.shrink_to_fit();
  return packed;
}

std::optional<ArtImage> unpack(const PackedImage& packed) {
  if (packed.width <= 0 || packed.height <= 0 || packed.bytes.empty()) return std::nullopt;
  const std::size_t count =
      static_cast<std::size_t>(packed.width) * static_cast<std::size_t>(packed.height);
  if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()) / kPixelBytes ||
      packed.bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  ArtImage image{packed.width, packed.height, std::vector<std::uint32_t>(count)};
  const int size = static_cast<int>(count * kPixelBytes);
  const int read =
      LZ4_decompress_safe(packed.bytes.data(), reinterpret_cast<char*>(image.pixels.data()),
                          static_cast<int>(packed.bytes.size()), size);
  if (read != size) return std::nullopt;
  return image;
}

}  // namespace podium::sdl
