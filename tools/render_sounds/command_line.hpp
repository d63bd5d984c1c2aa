#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace podium::render_sounds {

inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

struct Options {
  std::filesystem::path output_dir;
  std::filesystem::path soundfont = kDefaultSoundFont;
  unsigned threads = 0;  // 0: one per hardware thread
  bool help = false;
};

// Parses the arguments after the program name; throws std::invalid_argument with a message
// for the user on unknown options, missing values and a missing output folder.
Options parse_command_line(std::span<const char* const> args);

std::string usage(const std::string& program);

}  // namespace podium::render_sounds
