#include "melody/whole_file.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace podium {

bool read_whole_file(const std::string& path, std::string& content) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  if (file.bad()) return false;
  content = std::move(buffer).str();
  return true;
}

}  // namespace podium
