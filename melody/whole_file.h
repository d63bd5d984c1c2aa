#pragma once

#include <string>

namespace podium {

// Reads the whole content of a file as bytes; false when it cannot be read.
bool read_whole_file(const std::string& path, std::string& content);

}  // namespace podium
