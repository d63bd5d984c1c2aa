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

TEST(DomKeys, MidiNotesPlayTheMusicalTypingKeysInEveryOctave) {
  const std::vector<std::pair<int, char>> cases = {
      {60, 'a'}, {61, 'w'}, {62, 's'}, {63, 'e'}, {64, 'd'}, {65, 'f'},  {66, 't'}, {67, 'g'},
      {68, 'y'}, {69, 'h'}, {70, 'u'}, {71, 'j'}, {0, 'a'},  {127, 'g'}, {-1, 0}};
  for (const auto& [note, shortcut] : cases)
    EXPECT_EQ(shortcut_of_midi_note(note), shortcut) << note;
}

}  // namespace
}  // namespace podium::web
