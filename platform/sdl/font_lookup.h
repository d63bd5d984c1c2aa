#pragma once

// Installed fonts found through fontconfig, the way the art finds its own, so labels draw on
// any system that has the families wherever it keeps them.

#include <filesystem>
#include <optional>
#include <string>

namespace podium::sdl {

struct FontFile {
  std::filesystem::path path;
  int index = 0;       // the face within a collection file
  bool exact = false;  // the family asked for, not a substitute
};

// The best installed match for the family in regular or bold weight: the family itself when it
// is installed, else fontconfig's substitute; empty when no font is installed at all.
std::optional<FontFile> find_font(const std::string& family, bool bold);

}  // namespace podium::sdl
