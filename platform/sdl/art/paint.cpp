#include "platform/sdl/art/paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace podium::art {

namespace {

// Division by a box's width as a multiplication: for every sum of at most 255 * width the
// quotient is exact while 255 * width * width < 2^32, far beyond any blur drawn.
class BoxDivider {
 public:
  explicit BoxDivider(int width)
      : width_(static_cast<std::uint32_t>(width)),
        inverse_((std::uint64_t{1} << 32) / width_ + 1),
        exact_(width < 4096) {}
  unsigned char operator()(int sum) const {
    const auto s = static_cast<std::uint32_t>(sum);
    return static_cast<unsigned char>(exact_ ? (s * inverse_) >> 32 : s / width_);
  }

 private:
  std::uint32_t width_;
  std::uint64_t inverse_;
  bool exact_;
};

// One box-blur pass of radius r over `count` samples `step` apart, zero outside.
void box_pass(unsigned char* data, int count, std::ptrdiff_t step, int r,
              std::vector<unsigned char>& line) {
  line.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = data[i * step];
  const BoxDivider divide(2 * r + 1);
  int sum = 0;
  for (int i = 0; i <= std::min(r, count - 1); ++i) sum += line[static_cast<std::size_t>(i)];
  for (int i = 0; i < count; ++i) {
    data[i * step] = divide(sum);
    const int add = i + r + 1;
    const int drop = i - r;
    if (add < count) sum += line[static_cast<std::size_t>(add)];
    if (drop >= 0) sum -= line[static_cast<std::size_t>(drop)];
  }
}

// One box-blur pass of radius r down every column of a w x h image at once, zero outside:
// the same sums as box_pass on each column, walked row by row so that memory is read in order.
void box_pass_columns(unsigned char* data, int w, int h, std::ptrdiff_t stride, int r,
                      std::vector<unsigned char>& copy, std::vector<int>& sums) {
  const auto width = static_cast<std::size_t>(w);
  copy.resize(width * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    std::copy_n(data + y * stride, w, copy.begin() + static_cast<std::ptrdiff_t>(width) * y);
  const auto row = [&](int y) { return copy.data() + width * static_cast<std::size_t>(y); };
  sums.assign(width, 0);
  for (int y = 0; y <= std::min(r, h - 1); ++y) {
    const unsigned char* in = row(y);
    for (std::size_t x = 0; x < width; ++x) sums[x] += in[x];
  }
  const BoxDivider divide(2 * r + 1);
  for (int y = 0; y < h; ++y) {
    unsigned char* out = data + y * stride;
    for (std::size_t x = 0; x < width; ++x) out[x] = divide(sums[x]);
    const int add = y + r + 1;
    const int drop = y - r;
    if (add < h) {
      const unsigned char* in = row(add);
      for (std::size_t x = 0; x < width; ++x) sums[x] += in[x];
    }
    if (drop >= 0) {
      const unsigned char* in = row(drop);
      for (std::size_t x = 0; x < width; ++x) sums[x] -= in[x];
    }
  }
}

// Approximates a Gaussian blur of an A8 surface with three box passes in each direction.
void blur_alpha(cairo_surface_t* surface, double radius) {
  const int r = std::max(1, static_cast<int>(std::lround(radius / 2.0)));
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<unsigned char> line;
  std::vector<int> sums;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y)
      box_pass(data + static_cast<std::ptrdiff_t>(y) * stride, w, 1, r, line);
    if (w > 0 && h > 0) box_pass_columns(data, w, h, stride, r, line, sums);
  }
  cairo_surface_mark_dirty(surface);
}

void add_stops(cairo_pattern_t* pattern, Stops stops) {
  for (const auto& [offset, c] : stops) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
  }
}

}  // namespace

void set_source(cairo_t* cr, Rgba c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void set_source(cairo_t* cr, const PatternPtr& pattern) {
  cairo_set_source(cr, pattern.get());
}

PatternPtr linear(double x0, double y0, double x1, double y1, Stops stops) {
  PatternPtr pattern(cairo_pattern_create_linear(x0, y0, x1, y1));
  add_stops(pattern.get(), stops);
  return pattern;
}

PatternPtr radial(double cx, double cy, double r0, double r1, Stops stops) {
  PatternPtr pattern(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1));
  add_stops(pattern.get(), stops);
  return pattern;
}

PatternPtr elliptical(double cx, double cy, double rx, double ry, Stops stops) {
  PatternPtr pattern = radial(0, 0, 0, 1, stops);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, 1 / std::max(rx, 1e-9), 1 / std::max(ry, 1e-9));
  cairo_matrix_translate(&m, -cx, -cy);
  cairo_pattern_set_matrix(pattern.get(), &m);
  return pattern;
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::max(0.0, std::min({r, w / 2, h / 2}));
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double radius = (i % 2 == 0) ? outer : outer * inner;
    const double angle = rotation - std::numbers::pi / 2 + i * std::numbers::pi / 5;
    cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
  }
  cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double w, double h) {
  const double top = cy - h * 0.30;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + h * 0.5);
  cairo_curve_to(cr, cx - w * 0.10, cy + h * 0.36, cx - w * 0.5, cy + h * 0.12, cx - w * 0.5,
                 cy - h * 0.16);
  cairo_curve_to(cr, cx - w * 0.5, cy - h * 0.42, cx - w * 0.26, cy - h * 0.52, cx - w * 0.22,
                 cy - h * 0.5);
  cairo_curve_to(cr, cx - w * 0.10, cy - h * 0.5, cx - w * 0.02, cy - h * 0.40, cx, top);
  cairo_curve_to(cr, cx + w * 0.02, cy - h * 0.40, cx + w * 0.10, cy - h * 0.5, cx + w * 0.22,
                 cy - h * 0.5);
  cairo_curve_to(cr, cx + w * 0.26, cy - h * 0.52, cx + w * 0.5, cy - h * 0.42, cx + w * 0.5,
                 cy - h * 0.16);
  cairo_curve_to(cr, cx + w * 0.5, cy + h * 0.12, cx + w * 0.10, cy + h * 0.36, cx, cy + h * 0.5);
  cairo_close_path(cr);
}

void soft_shadow(cairo_t* cr, const Shadow& shadow) {
  PathPtr path(cairo_copy_path(cr));
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);

  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  const double half_stroke = shadow.stroke / 2;
  x1 -= half_stroke;
  y1 -= half_stroke;
  x2 += half_stroke;
  y2 += half_stroke;
  if (x2 <= x1 || y2 <= y1) return;
  // Bounds of the shifted shape in device pixels, grown by the blur's reach.
  double bx = shadow.blur, by = shadow.blur;
  cairo_user_to_device_distance(cr, &bx, &by);
  const double radius_px = std::max(std::abs(bx), std::abs(by));
  const double reach = radius_px * 2.0 + 2.0;
  double min_x = 1e18, min_y = 1e18, max_x = -1e18, max_y = -1e18;
  for (double ux : {x1, x2}) {
    for (double uy : {y1, y2}) {
      double dx = ux + shadow.dx, dy = uy + shadow.dy;
      cairo_user_to_device(cr, &dx, &dy);
      min_x = std::min(min_x, dx);
      min_y = std::min(min_y, dy);
      max_x = std::max(max_x, dx);
      max_y = std::max(max_y, dy);
    }
  }
  cairo_surface_t* target = cairo_get_target(cr);
  const int target_w = cairo_image_surface_get_width(target);
  const int target_h = cairo_image_surface_get_height(target);
  const int ox = std::max(0, static_cast<int>(std::floor(min_x - reach)));
  const int oy = std::max(0, static_cast<int>(std::floor(min_y - reach)));
  const int ex = std::min(target_w, static_cast<int>(std::ceil(max_x + reach)));
  const int ey = std::min(target_h, static_cast<int>(std::ceil(max_y + reach)));
  if (ex <= ox || ey <= oy) return;

  SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, ex - ox, ey - oy));
  {
    ContextPtr mc(cairo_create(mask.get()));
    cairo_translate(mc.get(), -ox, -oy);
    cairo_transform(mc.get(), &matrix);
    cairo_translate(mc.get(), shadow.dx, shadow.dy);
    cairo_append_path(mc.get(), path.get());
    if (shadow.stroke > 0) {
      cairo_set_line_width(mc.get(), shadow.stroke);
      cairo_set_line_cap(mc.get(), CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(mc.get(), CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(mc.get());
    } else {
      cairo_set_fill_rule(mc.get(), cairo_get_fill_rule(cr));
      cairo_fill(mc.get());
    }
  }
  if (radius_px >= 0.75) blur_alpha(mask.get(), radius_px);

  cairo_save(cr);
  cairo_identity_matrix(cr);
  if (shadow.additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  set_source(cr, shadow.colour);
  cairo_mask_surface(cr, mask.get(), ox, oy);
  cairo_restore(cr);
}

}  // namespace podium::art
