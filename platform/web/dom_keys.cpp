#include "platform/web/dom_keys.h"

#include <array>

namespace podium::web {

char shortcut_of_key(std::string_view key) {
  if (key.size() == 1) {
    const char c = key.front();
    if (c >= 'a' && c <= 'z') return c;
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (c >= '0' && c <= '9') return c;
    if (c == ' ') return ' ';
    return 0;
  }
  if (key == "Escape") return '\x1b';
  if (key == "Enter") return '\r';
  return 0;
}

char shortcut_of_midi_note(int note) {
  static constexpr std::array<char, 12> kTyping = {'a', 'w', 's', 'e', 'd', 'f',
                                                   't', 'g', 'y', 'h', 'u', 'j'};
  if (note < 0) return 0;
  return kTyping[static_cast<std::size_t>(note % 12)];
}

}  // namespace podium::web
