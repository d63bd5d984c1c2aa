#include "platform/web/dom_keys.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

namespace podium::web {
namespace {

TEST(DomKeys, KeyNamesBecomeTheWindowGamesShortcuts) {
  const std::vector<std::pair<std::string_view, char>> cases = {
      {"a", 'a'},         {"J", 'j'},      {"1", '1'},   {"3", '3'}, {" ", ' '},
      {"Escape", '\x1b'}, {"Enter", '\r'}, {"Shift", 0}, {"F11", 0}, {"ArrowUp", 0},
      {"é", 0},           {"", 0},         {";", 0}};
  for (const auto& [key, shortcut] : cases) EXPECT_EQ(shortcut_of_key(key), shortcut) << key;
}

}  // namespace
}  // namespace podium::web
