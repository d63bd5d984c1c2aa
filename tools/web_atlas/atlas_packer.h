#pragma once

// Places rectangles on atlas pages in shelves: left to right along a shelf as tall as its
// tallest rectangle, a new shelf below when one is full, a new page when a page is full.

#include <vector>

namespace podium::web_atlas {

struct Placement {
  int page = 0;
  int x = 0;
  int y = 0;
};

class ShelfPacker {
 public:
  ShelfPacker(int page_width, int page_height, int padding);

  // Throws std::invalid_argument for a rectangle larger than a page.
  Placement place(int width, int height);
  int page_count() const { return static_cast<int>(used_heights_.size()); }
  // The height a page needs for what was placed on it.
  int used_height(int page) const { return used_heights_.at(static_cast<std::size_t>(page)); }
  int page_width() const { return page_width_; }

 private:
  int page_width_;
  int page_height_;
  int padding_;
  int shelf_x_ = 0;
  int shelf_y_ = 0;
  int shelf_height_ = 0;
  std::vector<int> used_heights_;
};

}  // namespace podium::web_atlas
