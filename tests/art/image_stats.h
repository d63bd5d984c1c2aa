#pragma once

// Measurements of drawn images for the art tests.

#include "platform/sdl/art/art_book.h"

namespace podium::art::testing {

struct Colour {
  double r = 0;
  double g = 0;
  double b = 0;
  double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

// Channels of one premultiplied ARGB32 pixel, 0..255.
int alpha_of(std::uint32_t pixel);
int red_of(std::uint32_t pixel);
int green_of(std::uint32_t pixel);
int blue_of(std::uint32_t pixel);

// The mean straight (not premultiplied) colour of the painted pixels, weighted by coverage.
Colour mean_colour(const Image& image);
// How many pixels have any coverage at all.
long painted_pixels(const Image& image);
// Mean absolute difference per channel between two images of one size, 0..255.
double mean_difference(const Image& a, const Image& b);

}  // namespace podium::art::testing
