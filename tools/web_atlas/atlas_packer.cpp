#include "tools/web_atlas/atlas_packer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace podium::web_atlas {

ShelfPacker::ShelfPacker(int page_width, int page_height, int padding)
    : page_width_(page_width), page_height_(page_height), padding_(padding) {}

Placement ShelfPacker::place(int width, int height) {
  const int w = width + 2 * padding_;
  const int h = height + 2 * padding_;
  if (w > page_width_ || h > page_height_)
    throw std::invalid_argument("atlas: a " + std::to_string(width) + " x " +
                                std::to_string(height) + " image does not fit on a page");
  if (used_heights_.empty()) used_heights_.push_back(0);
  if (shelf_x_ + w > page_width_) {
    shelf_y_ += shelf_height_;
    shelf_x_ = 0;
    shelf_height_ = 0;
  }
  if (shelf_y_ + h > page_height_) {
    used_heights_.push_back(0);
    shelf_x_ = 0;
    shelf_y_ = 0;
    shelf_height_ = 0;
  }
  const Placement at{page_count() - 1, shelf_x_ + padding_, shelf_y_ + padding_};
  shelf_x_ += w;
  shelf_height_ = std::max(shelf_height_, h);
  int& used = used_heights_.back();
  used = std::max(used, shelf_y_ + shelf_height_);
  return at;
}

}  // namespace podium::web_atlas
