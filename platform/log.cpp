#include "platform/log.h"

#include <algorithm>
#include <iostream>

namespace podium {

namespace {
constexpr std::size_t kKeptLines = 10000;
}

Log::Log() : sink_([](std::string_view line) { std::cerr << line << '\n'; }) {}

void Log::write(std::string line) {
  // One entry is one line: a line break inside would make two.
  std::replace(line.begin(), line.end(), '\n', ' ');
  if (sink_) sink_(line);
  if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin());
  lines_.push_back(std::move(line));
}

}  // namespace podium
