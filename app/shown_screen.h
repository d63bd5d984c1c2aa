#pragma once

#include <string>

namespace podium {

class Label;
class MainScript;
class Object;

// The screen the player sees, by its panels: "menu", "settings", "melody list",
// "instrument panel", "game" (a performance), "pause" or "result".
std::string shown_screen(const MainScript& game);
// What a click on the screen shown opens, where only one panel can open next: the instrument
// panel from the melody list, with the chosen melody's label and the name it will show, that of
// the entry the pointer rests on or presses (none while it rests on none).
struct NextPanel {
  const Object* panel = nullptr;  // none elsewhere
  const Label* label = nullptr;
  std::string text;
};
NextPanel next_panel(const MainScript& game);

}  // namespace podium
