// podium_web_atlas OUT_DIR: draws every sprite of the game screen at the sizes it is shown at,
// and every conductor frame, at 1x and 2x into PNG atlas pages, and writes their index
// `atlas.json` and the page's icons. The art is the same Cairo art the window draws.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/art/art_book.h"
#include "platform/sdl/art/canvas.h"
#include "tools/web_atlas/atlas_packer.h"
#include "tools/web_atlas/sprite_sizes.h"

namespace {

namespace fs = std::filesystem;
using podium::art::Image;
using podium::web_atlas::Placement;
using podium::web_atlas::ShelfPacker;
using podium::web_atlas::Size;

constexpr int kScales[] = {1, 2};
// The conductor's frames per clip cycle, as the window draws them.
constexpr int kConductorPhases = 16;
constexpr int kPagePixels = 2048;  // a page's side at 1x
constexpr int kPadding = 2;
// Sizes this close to a larger one share its picture.
constexpr float kMergeTolerance = 0.15f;
// Sprites no widget of the screen names are drawn at this canvas size.
constexpr Size kDefaultSize{100, 100};

using podium::art::ContextPtr;
using podium::art::SurfacePtr;

SurfacePtr surface_of(Image& image) {
  return SurfacePtr(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_ARGB32, image.width,
      image.height, image.width * 4));
}

// One picture of the atlas: the canvas size it stands for and its pixels at each scale.
struct Frame {
  std::string key;
  std::string group;
  Size size;
  std::map<int, Image> images;
  std::map<int, Placement> placed;
};

int pixels(int canvas_units, int scale) {
  return std::max(1, canvas_units * scale);
}

// The sizes a sprite without widgets of its own gets: those of the named sprite sharing the
// longest start with it (the lit key takes the key's), else the default.
std::set<Size> borrowed_sizes(const std::string& name,
                              const podium::web_atlas::SpriteSizes& known) {
  std::size_t best = 0;
  const std::set<Size>* sizes = nullptr;
  for (const auto& [other, other_sizes] : known) {
    std::size_t n = 0;
    while (n < name.size() && n < other.size() && name[n] == other[n]) ++n;
    if (n > best) {
      best = n;
      sizes = &other_sizes;
    }
  }
  if (sizes && best >= 4) return *sizes;
  return {kDefaultSize};
}

std::vector<Frame> draw_frames() {
  const podium::web_atlas::SpriteSizes known = podium::web_atlas::gather_sprite_sizes();
  const std::vector<std::string> conductors = podium::art::conductor_names();
  std::vector<Frame> frames;
  for (const std::string& name : podium::art::sprite_names()) {
    const auto it = known.find(name);
    const std::set<Size> sizes = podium::web_atlas::merge_close_sizes(
        it != known.end() ? it->second : borrowed_sizes(name, known), kMergeTolerance);
    for (const Size& size : sizes) {
      Frame frame{name, "main", size, {}, {}};
      for (int scale : kScales)
        frame.images[scale] =
            podium::art::draw_sprite(name, pixels(size.first, scale), pixels(size.second, scale));
      frames.push_back(std::move(frame));
    }
  }
  for (const std::string& who : conductors) {
    const auto it = known.find(who);
    const Size size =
        it != known.end() && !it->second.empty() ? *it->second.rbegin() : kDefaultSize;
    for (const std::string& clip : podium::art::conductor_clips()) {
      std::map<int, std::vector<Image>> by_scale;
      for (int scale : kScales)
        by_scale[scale] = podium::art::draw_conductor_clip(
            who, clip, kConductorPhases, pixels(size.first, scale), pixels(size.second, scale));
      for (int k = 0; k < kConductorPhases; ++k) {
        // A page group per clip: a clip never played is never downloaded.
        Frame frame{who + "/" + clip + "/" + std::to_string(k), who + "-" + clip, size, {}, {}};
        for (int scale : kScales)
          frame.images[scale] = std::move(by_scale[scale][static_cast<std::size_t>(k)]);
        frames.push_back(std::move(frame));
      }
    }
  }
  return frames;
}

std::string page_name(const std::string& group, int scale, int page) {
  return "atlas-" + group + "-" + std::to_string(scale) + "x-" + std::to_string(page) + ".png";
}

void write_png(cairo_surface_t* surface, const fs::path& file) {
  if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("atlas: could not write " + file.string());
}

// Packs the group's frames at one scale and writes its pages; returns the page file names.
std::vector<std::string> write_group(std::vector<Frame*>& frames, const std::string& group,
                                     int scale, const fs::path& out) {
  std::sort(frames.begin(), frames.end(), [&](const Frame* a, const Frame* b) {
    return a->images.at(scale).height > b->images.at(scale).height;
  });
  ShelfPacker packer(kPagePixels * scale, kPagePixels * scale, kPadding);
  for (Frame* f : frames) {
    const Image& image = f->images.at(scale);
    f->placed[scale] = packer.place(image.width, image.height);
  }
  std::vector<std::string> names;
  for (int page = 0; page < packer.page_count(); ++page) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packer.page_width(),
                                                  packer.used_height(page)));
    ContextPtr cr(cairo_create(surface.get()));
    for (Frame* f : frames) {
      if (f->placed[scale].page != page) continue;
      SurfacePtr image = surface_of(f->images.at(scale));
      cairo_set_source_surface(cr.get(), image.get(), f->placed[scale].x, f->placed[scale].y);
      cairo_paint(cr.get());
    }
    cairo_surface_flush(surface.get());
    names.push_back(page_name(group, scale, page));
    write_png(surface.get(), out / names.back());
  }
  return names;
}

std::string quoted(const std::string& text) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

void write_icon(const fs::path& file, int side) {
  Image background = podium::art::draw_sprite("background", side * 16 / 9, side);
  Image note = podium::art::draw_sprite("decor_note", side * 7 / 10 * 7 / 9, side * 7 / 10);
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
  ContextPtr cr(cairo_create(surface.get()));
  SurfacePtr back = surface_of(background);
  cairo_set_source_surface(cr.get(), back.get(), -(background.width - side) / 2.0, 0);
  cairo_paint(cr.get());
  SurfacePtr front = surface_of(note);
  cairo_set_source_surface(cr.get(), front.get(), (side - note.width) / 2.0,
                           (side - note.height) / 2.0);
  cairo_paint(cr.get());
  cairo_surface_flush(surface.get());
  write_png(surface.get(), file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: podium_web_atlas OUT_DIR\n");
    return 2;
  }
  try {
    const fs::path out = argv[1];
    fs::create_directories(out);
    std::vector<Frame> frames = draw_frames();

    std::map<std::string, std::vector<Frame*>> groups;
    for (Frame& f : frames) groups[f.group].push_back(&f);
    std::ostringstream index;
    index << "{\"conductor_phases\":" << kConductorPhases << ",\"groups\":{";
    bool first_group = true;
    for (auto& [group, members] : groups) {
      index << (first_group ? "" : ",") << quoted(group) << ":{";
      first_group = false;
      bool first_scale = true;
      for (int scale : kScales) {
        const std::vector<std::string> pages = write_group(members, group, scale, out);
        index << (first_scale ? "" : ",") << quoted(std::to_string(scale)) << ":[";
        first_scale = false;
        for (std::size_t k = 0; k < pages.size(); ++k) index << (k ? "," : "") << quoted(pages[k]);
        index << "]";
      }
      index << "}";
    }
    index << "},\"frames\":{";
    std::map<std::string, std::vector<const Frame*>> by_key;
    for (const Frame& f : frames) by_key[f.key].push_back(&f);
    bool first_key = true;
    for (const auto& [key, list] : by_key) {
      index << (first_key ? "" : ",") << "\n" << quoted(key) << ":[";
      first_key = false;
      for (std::size_t k = 0; k < list.size(); ++k) {
        const Frame& f = *list[k];
        index << (k ? "," : "") << "{\"group\":" << quoted(f.group) << ",\"w\":" << f.size.first
              << ",\"h\":" << f.size.second;
        for (int scale : kScales) {
          const Placement& p = f.placed.at(scale);
          const Image& image = f.images.at(scale);
          index << ",\"" << scale << "\":[" << p.page << "," << p.x << "," << p.y << ","
                << image.width << "," << image.height << "]";
        }
        index << "}";
      }
      index << "]";
    }
    index << "}}\n";
    std::ofstream(out / "atlas.json") << index.str();
    write_icon(out / "icon-192.png", 192);
    write_icon(out / "icon-512.png", 512);
    std::printf("podium_web_atlas: %zu pictures in %s\n", frames.size(), out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "podium_web_atlas: %s\n", e.what());
    return 1;
  }
  return 0;
}
