#pragma once

#include <string_view>

namespace podium::web {

// The shortcut character of a DOM `KeyboardEvent.key` value (letters and digits as themselves,
// lower case; Escape '\x1b', Enter '\r', space ' '), 0 for keys that have none.
char shortcut_of_key(std::string_view key);

}  // namespace podium::web
