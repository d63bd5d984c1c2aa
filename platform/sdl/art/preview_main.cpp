// podium_art_preview OUT_DIR [SCALE]: writes every sprite (at SCALE times its canvas size) and
// a set of conductor frames as PNG files into OUT_DIR, plus contact sheets, and prints how
// long the drawing took.

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/art/art_book.h"
#include "platform/sdl/art/canvas.h"

namespace {

using podium::art::Image;

using podium::art::ContextPtr;
using podium::art::SurfacePtr;

// Canvas sizes of the sprites, as the scene uses them.
const std::map<std::string, std::pair<int, int>>& canvas_sizes() {
  static const std::map<std::string, std::pair<int, int>> sizes = {
      {"background", {1280, 720}},
      {"panel", {600, 400}},
      {"title", {600, 160}},
      {"staff", {1280, 260}},
      {"play_line", {12, 260}},
      {"dead_line", {12, 260}},
      {"note_4", {60, 90}},
      {"note_2", {60, 90}},
      {"note_3", {60, 90}},
      {"sharp", {30, 50}},
      {"key_white", {110, 300}},
      {"key_white_lit", {110, 300}},
      {"key_white_pressed", {110, 300}},
      {"key_black", {70, 190}},
      {"key_black_lit", {70, 190}},
      {"key_black_pressed", {70, 190}},
      {"lives_frame", {360, 40}},
      {"lives_fill", {360, 40}},
      {"heart", {60, 60}},
      {"progress_frame", {600, 20}},
      {"progress_fill", {600, 20}},
      {"button", {360, 90}},
      {"button_hover", {360, 90}},
      {"button_pressed", {360, 90}},
      {"slider_track", {400, 24}},
      {"slider_thumb", {44, 44}},
      {"check_mark", {48, 48}},
      {"highlight", {560, 70}},
      {"result_star", {200, 200}},
      {"result_wilted", {200, 200}},
      {"tutorial_hand", {120, 140}},
      {"decor_note", {70, 90}},
      {"tier_low", {160, 48}},
      {"tier_middle", {160, 48}},
      {"tier_hard", {160, 48}},
  };
  return sizes;
}

std::pair<int, int> canvas_size(const std::string& name) {
  const auto it = canvas_sizes().find(name);
  if (it != canvas_sizes().end()) return it->second;
  if (name.rfind("icon_", 0) == 0) return {80, 80};
  if (name.rfind("inst_", 0) == 0) return {220, 220};
  return {100, 100};
}

SurfacePtr to_surface(const Image& image) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                static_cast<std::size_t>(image.width) * 4);
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

struct Tile {
  std::string label;
  Image image;
};

// Lays the tiles out in rows on a dark checkerboard with their names beneath.
void write_sheet(const std::vector<Tile>& tiles, int sheet_width, double shrink,
                 const std::string& path) {
  const int pad = 16;
  const int label_h = 18;
  std::vector<std::pair<int, int>> at;
  int x = pad, y = pad, row_h = 0;
  for (const Tile& t : tiles) {
    const int w = static_cast<int>(t.image.width * shrink);
    const int h = static_cast<int>(t.image.height * shrink);
    if (x + w + pad > sheet_width && x > pad) {
      x = pad;
      y += row_h + label_h + pad;
      row_h = 0;
    }
    at.emplace_back(x, y);
    x += std::max(w, 90) + pad;
    row_h = std::max(row_h, h);
  }
  const int sheet_height = y + row_h + label_h + pad;
  SurfacePtr sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet_width, sheet_height));
  ContextPtr cr(cairo_create(sheet.get()));
  for (int cy = 0; cy < sheet_height; cy += 16) {
    for (int cx = 0; cx < sheet_width; cx += 16) {
      const bool dark = ((cx + cy) / 16) % 2 == 0;
      cairo_set_source_rgb(cr.get(), dark ? 0.16 : 0.2, dark ? 0.16 : 0.2, dark ? 0.18 : 0.22);
      cairo_rectangle(cr.get(), cx, cy, 16, 16);
      cairo_fill(cr.get());
    }
  }
  cairo_select_font_face(cr.get(), "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr.get(), 12);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const Tile& t = tiles[i];
    SurfacePtr s = to_surface(t.image);
    cairo_save(cr.get());
    cairo_translate(cr.get(), at[i].first, at[i].second);
    cairo_scale(cr.get(), shrink, shrink);
    cairo_set_source_surface(cr.get(), s.get(), 0, 0);
    cairo_paint(cr.get());
    cairo_restore(cr.get());
    cairo_set_source_rgb(cr.get(), 0.9, 0.9, 0.9);
    cairo_move_to(cr.get(), at[i].first, at[i].second + t.image.height * shrink + label_h - 4);
    cairo_show_text(cr.get(), t.label.c_str());
  }
  cairo_surface_write_to_png(sheet.get(), path.c_str());
}

// A mock-up of the game screen from the sprites, to judge how they sit together.
void write_scene(double scale, const std::string& path) {
  const int w = static_cast<int>(1280 * scale), h = static_cast<int>(720 * scale);
  SurfacePtr scene(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  ContextPtr cr(cairo_create(scene.get()));
  auto put = [&](const std::string& name, double x, double y, double sw, double sh) {
    const Image image =
        podium::art::draw_sprite(name, static_cast<int>(sw * scale), static_cast<int>(sh * scale));
    SurfacePtr s = to_surface(image);
    cairo_set_source_surface(cr.get(), s.get(), x * scale, y * scale);
    cairo_paint(cr.get());
  };
  put("background", 0, 0, 1280, 720);
  put("staff", 0, 120, 1280, 260);
  put("dead_line", 180, 120, 12, 260);
  put("play_line", 300, 120, 12, 260);
  const char* notes[] = {"note_2", "note_4", "note_3", "note_2", "note_3", "note_4"};
  for (int i = 0; i < 6; ++i) {
    const double y = 160 + (i * 37) % 120;
    put(notes[i], 330 + i * 120, y, 60, 90);
    if (i == 2) put("sharp", 320 + i * 120, y + 40, 30, 50);
  }
  const double left = (1280 - 7 * 110) / 2.0;
  for (int k = 0; k < 7; ++k) {
    put(k == 2   ? "key_white_lit"
        : k == 5 ? "key_white_pressed"
                 : "key_white",
        left + k * 110, 410, 110, 300);
  }
  const int black_after[] = {0, 1, 3, 4, 5};
  for (int i = 0; i < 5; ++i) {
    const int k = black_after[i];
    put(i == 3   ? "key_black_lit"
        : i == 1 ? "key_black_pressed"
                 : "key_black",
        left + (k + 1) * 110 - 35, 410, 70, 190);
  }
  put("lives_frame", 20, 20, 360, 40);
  cairo_save(cr.get());
  cairo_rectangle(cr.get(), 20 * scale, 20 * scale, 360 * 0.7 * scale, 40 * scale);
  cairo_clip(cr.get());
  put("lives_fill", 20, 20, 360, 40);
  cairo_restore(cr.get());
  put("heart", 380, 10, 60, 60);
  put("progress_frame", 340, 80, 600, 20);
  cairo_save(cr.get());
  cairo_rectangle(cr.get(), 340 * scale, 80 * scale, 600 * 0.4 * scale, 20 * scale);
  cairo_clip(cr.get());
  put("progress_fill", 340, 80, 600, 20);
  cairo_restore(cr.get());
  put("icon_pause", 1180, 15, 80, 80);
  const Image maestro = podium::art::draw_conductor(
      "Maestro1", "MAnimTact", 0.3f, static_cast<int>(250 * scale), static_cast<int>(250 * scale));
  SurfacePtr m = to_surface(maestro);
  cairo_set_source_surface(cr.get(), m.get(), 1020 * scale, 420 * scale);
  cairo_paint(cr.get());
  put("decor_note", 60, 500, 70, 90);
  cairo_surface_write_to_png(scene.get(), path.c_str());
}

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: podium_art_preview OUT_DIR [SCALE]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const double scale = argc > 2 ? std::max(0.1, std::atof(argv[2])) : 1.0;
  std::filesystem::create_directories(out);

  std::vector<Tile> sprites;
  double total_ms = 0;
  for (const std::string& name : podium::art::sprite_names()) {
    const auto [w, h] = canvas_size(name);
    const int pw = std::max(1, static_cast<int>(w * scale));
    const int ph = std::max(1, static_cast<int>(h * scale));
    const auto start = std::chrono::steady_clock::now();
    Image image = podium::art::draw_sprite(name, pw, ph);
    const double ms = ms_since(start);
    total_ms += ms;
    std::printf("%-20s %5dx%-5d %7.2f ms\n", name.c_str(), pw, ph, ms);
    SurfacePtr s = to_surface(image);
    cairo_surface_write_to_png(s.get(), (out / (name + ".png")).string().c_str());
    if (name != "background") sprites.push_back({name, std::move(image)});
  }
  std::printf("all sprites: %.1f ms\n", total_ms);
  write_sheet(sprites, static_cast<int>(1400 * std::max(1.0, scale)), 1.0,
              (out / "sheet_sprites.png").string());

  write_scene(scale, (out / "sheet_scene.png").string());

  std::vector<Tile> frames;
  const int size = static_cast<int>(400 * scale);
  double frame_ms = 0;
  int frame_count = 0;
  for (const std::string& who : podium::art::conductor_names()) {
    for (const std::string& clip : podium::art::conductor_clips()) {
      for (int i = 0; i < 16; ++i) {
        const float phase = static_cast<float>(i) / 16.0f;
        const auto start = std::chrono::steady_clock::now();
        Image image = podium::art::draw_conductor(who, clip, phase, size, size);
        frame_ms += ms_since(start);
        ++frame_count;
        if (i % 4 != 0) continue;
        const std::string label = who + " " + clip + " " + std::to_string(i) + "/16";
        SurfacePtr s = to_surface(image);
        cairo_surface_write_to_png(
            s.get(),
            (out / (who + "_" + clip + "_" + std::to_string(i) + ".png")).string().c_str());
        frames.push_back({label, std::move(image)});
      }
    }
  }
  std::printf("conductor frames: %d at %dx%d, %.2f ms each\n", frame_count, size, size,
              frame_ms / frame_count);
  write_sheet(frames, static_cast<int>(4 * (size * 0.5 + 16) + 16), 0.5,
              (out / "sheet_conductors.png").string());
  return 0;
}
