#include "platform/web/dom_keys.h"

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

}  // namespace podium::web
