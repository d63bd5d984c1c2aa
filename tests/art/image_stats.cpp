#include "tests/art/image_stats.h"

#include <cstdlib>
#include <stdexcept>

namespace podium::art::testing {

int alpha_of(std::uint32_t pixel) {
  return static_cast<int>((pixel >> 24) & 0xff);
}
int red_of(std::uint32_t pixel) {
  return static_cast<int>((pixel >> 16) & 0xff);
}
int green_of(std::uint32_t pixel) {
  return static_cast<int>((pixel >> 8) & 0xff);
}
int blue_of(std::uint32_t pixel) {
  return static_cast<int>(pixel & 0xff);
}

Colour mean_colour(const Image& image) {
  double r = 0, g = 0, b = 0, a = 0;
  for (const std::uint32_t p : image.pixels) {
    r += red_of(p);
    g += green_of(p);
    b += blue_of(p);
    a += alpha_of(p);
  }
  if (a == 0) return {};
  // Premultiplied sums divided by the coverage give the coverage-weighted straight colour.
  return {255.0 * r / a, 255.0 * g / a, 255.0 * b / a};
}

long painted_pixels(const Image& image) {
  long count = 0;
  for (const std::uint32_t p : image.pixels) count += alpha_of(p) > 0 ? 1 : 0;
  return count;
}

double mean_difference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) {
    throw std::invalid_argument("images differ in size");
  }
  if (a.pixels.empty()) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const std::uint32_t p = a.pixels[i];
    const std::uint32_t q = b.pixels[i];
    sum += std::abs(alpha_of(p) - alpha_of(q)) + std::abs(red_of(p) - red_of(q)) +
           std::abs(green_of(p) - green_of(q)) + std::abs(blue_of(p) - blue_of(q));
  }
  return sum / (4.0 * static_cast<double>(a.pixels.size()));
}

}  // namespace podium::art::testing
