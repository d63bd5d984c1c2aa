#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace podium {

// The runtime's log: single lines, kept for inspection and passed to a sink (standard error
// unless replaced). Tests read `lines()`.
class Log {
 public:
  using Sink = std::function<void(std::string_view)>;

  Log();
  void write(std::string line);
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  void set_sink(Sink sink) { sink_ = std::move(sink); }

 private:
  std::vector<std::string> lines_;
  Sink sink_;
};

}  // namespace podium
