#include "platform/sdl/art/canvas.h"

#include <cstring>
#include <stdexcept>

namespace podium::art {

Canvas::Canvas(int width, int height, double scale_x, double scale_y)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(surface_.get())) {
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_status(context_.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cairo could not create a drawing surface");
  }
  cairo_scale(context_.get(), scale_x, scale_y);
}

Image Canvas::to_image() const {
  cairo_surface_flush(surface_.get());
  Image image;
  image.width = width_;
  image.height = height_;
  image.pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const std::size_t row_bytes = static_cast<std::size_t>(width_) * sizeof(std::uint32_t);
  for (int y = 0; y < height_; ++y) {
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * width_,
                data + static_cast<std::ptrdiff_t>(y) * stride, row_bytes);
  }
  return image;
}

}  // namespace podium::art
