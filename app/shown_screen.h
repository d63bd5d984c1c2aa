#pragma once

#include <string>

namespace podium {

class MainScript;
class Object;

// The screen the player sees, by its panels: "menu", "settings", "melody list",
// "instrument panel", "game" (a performance), "pause" or "result".
std::string shown_screen(const MainScript& game);
// The panel a click on the screen shown opens, where only one can open next: the instrument
// panel from the melody list; nullptr elsewhere.
const Object* next_screen(const MainScript& game);

}  // namespace podium
