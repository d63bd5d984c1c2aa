#include "platform/sdl/art/canvas.h"

#include <cstring>
#include <stdexcept>

namespace podium::art {

Canvas::Canvas(int width, int height, double scale_x, double scale_y)
    : width_(width),
      height_(height),
      scale_x_(scale_x),
      scale_y_(scale_y),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(surface_.get())) {
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_status(context_.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cairo could not create a drawing surface");
  }
  cairo_scale(context_.get(), scale_x, scale_y);
}

void Canvas::clear() {
  cairo_t* cr = context_.get();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_identity_matrix(cr);
  cairo_scale(cr, scale_x_, scale_y_);
  cairo_new_path(cr);
}

Image Canvas::to_image() const {
  cairo_surface_flush(surface_.get());
  Image image;
  image.width = width_;
  image.height = height_;
  const auto* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const auto width = static_cast<std::size_t>(width_);
  if (static_cast<std::size_t>(stride) == width * sizeof(std::uint32_t)) {
    const auto* first = reinterpret_cast<const std::uint32_t*>(data);
    image.pixels.assign(first, first + width * static_cast<std::size_t>(height_));
    return image;
  }
  image.pixels.resize(width * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * width,
                data + static_cast<std::ptrdiff_t>(y) * stride, width * sizeof(std::uint32_t));
  }
  return image;
}

}  // namespace podium::art
