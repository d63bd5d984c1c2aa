#include "melody/whole_file.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace podium {

bool read_whole_file(const std::string& path, std::string& content) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  // A file of known size is read in one piece into text of its size; anything else (a pipe)
  // through the stream.
  const std::streamoff size = file.tellg();
  if (size > 0 && file.seekg(0)) {
    std::string text(static_cast<std::size_t>(size), '\0');
    if (file.read(text.data(), size) && file.peek() == std::ifstream::traits_type::eof()) {
      content = std::move(text);
      return true;
    }
    if (file.bad()) return false;
    file.clear();
    file.seekg(0);
  }
  std::ostringstream buffer;
  buffer << file.rdbuf();
  if (file.bad()) return false;
  content = std::move(buffer).str();
  return true;
}

}  // namespace podium
