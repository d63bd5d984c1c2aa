#pragma once

// The game's art, drawn with Cairo into pixel images at start-up. Every sprite is a vector
// recipe drawn at the pixel size the caller asks for, so it stays crisp at any screen density.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace podium::art {

// Premultiplied ARGB32 pixels, row-major, one 32-bit word per pixel (Cairo's ARGB32 layout).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Where the note glyphs "note_2", "note_3" and "note_4" have the centre of their head, as a
// share of the image's width and height (from the top-left): place this point at the note's
// height on the staff. The stem rises from the head towards the top.
inline constexpr float kNoteHeadX = 25.0f / 60.0f;
inline constexpr float kNoteHeadY = 72.0f / 90.0f;

bool has_sprite(std::string_view name);
std::vector<std::string> sprite_names();

// Draws sprite `name` filling width x height pixels. Sizes below 1 give an empty image.
// Throws std::invalid_argument for an unknown name.
Image draw_sprite(std::string_view name, int width, int height);

// Sprite `name` as an SVG document of width x height pixels: the same recipe as draw_sprite,
// kept as vectors (a recipe's blurred shadows, if it has any, become embedded pixels). Throws
// std::invalid_argument for an unknown name or a size below 1.
std::string draw_sprite_svg(std::string_view name, int width, int height);

// The three conductor templates and their clips; phase in [0, 1) is the position within one
// cycle of the clip (values outside wrap). Throws std::invalid_argument for an unknown template
// or clip.
std::vector<std::string> conductor_names();
std::vector<std::string> conductor_clips();
Image draw_conductor(std::string_view template_name, std::string_view clip, float phase, int width,
                     int height);

// The frames of one clip at phases 0, 1/count, 2/count, ...: the same images as `count` calls
// of draw_conductor, drawn faster on one shared canvas.
std::vector<Image> draw_conductor_clip(std::string_view template_name, std::string_view clip,
                                       int count, int width, int height);

}  // namespace podium::art
