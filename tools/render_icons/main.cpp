// podium_render_icons: draws the game's application icon with the game's own art at build time,
// into an icon theme folder: hicolor/NxN/apps/NAME.png at the usual sizes and
// hicolor/scalable/apps/NAME.svg.

#include <cairo.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/sdl/art/art_book.h"
#include "platform/sdl/art/canvas.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSprite = "app_icon";
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

void write_png(const podium::art::Image& image, const fs::path& path) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width);
  if (stride != image.width * 4) throw std::runtime_error("unexpected row stride");
  // Cairo only reads the pixels here; the image keeps them.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
  const podium::art::SurfacePtr surface(cairo_image_surface_create_for_data(
      data, CAIRO_FORMAT_ARGB32, image.width, image.height, stride));
  if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path.string());
}

void write_text(const std::string& text, const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the game's application icon into an icon theme folder.",
               "podium_render_icons"};
  fs::path out;
  std::string name;
  app.add_option("--out", out, "Folder that receives hicolor/...")->required();
  app.add_option("--name", name, "Icon name (the application id)")->required();
  CLI11_PARSE(app, argc, argv);
  try {
    for (const int size : kSizes) {
      const fs::path folder =
          out / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
      fs::create_directories(folder);
      write_png(podium::art::draw_sprite(kSprite, size, size), folder / (name + ".png"));
    }
    const fs::path scalable = out / "hicolor" / "scalable" / "apps";
    fs::create_directories(scalable);
    write_text(podium::art::draw_sprite_svg(kSprite, 256, 256), scalable / (name + ".svg"));
  } catch (const std::exception& e) {
    std::cerr << "podium_render_icons: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
