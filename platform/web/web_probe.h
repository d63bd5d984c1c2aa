#pragma once

// What the page's layer can ask about the running game, for the page's own tests and for
// anyone debugging in the browser's console: `Podium.widgets()` lists the widgets of active
// objects as drawn, with their names, sprites, texts and canvas rectangles.

#include <string>

namespace podium {
class Runtime;
}

namespace podium::web {

// A JSON array of the active widgets in drawing order.
std::string describe_widgets(const Runtime& runtime);
// The integer stored under `key`, as the game reads it.
int stored_int(Runtime& runtime, const std::string& key);

}  // namespace podium::web
