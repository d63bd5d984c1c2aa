#pragma once

// Reading the summary that `podium play` prints as its last line, and the checks of a clean win.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace podium {

// A field of the summary (the last line of `output`) as text: a string as it stands, a number
// or a boolean as JSON writes it; "<missing NAME>" when that line is not JSON or has no such
// field.
inline std::string field(const std::string& output, const std::string& name) {
  std::string line = output;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (const auto start = line.find_last_of('\n'); start != std::string::npos)
    line = line.substr(start + 1);
  const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains(name))
    return "<missing " + name + ">";
  const nlohmann::json& value = json[name];
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// A win in which every group was hit: no miss, no wrong press and no fault logged.
inline void expect_clean_win(const std::string& summary) {
  EXPECT_EQ(field(summary, "result"), "Win!");
  EXPECT_EQ(field(summary, "misses"), "0");
  EXPECT_EQ(field(summary, "wrong_presses"), "0");
  EXPECT_EQ(field(summary, "hits"), field(summary, "groups"));
  EXPECT_EQ(field(summary, "faults"), "0");
}

}  // namespace podium
