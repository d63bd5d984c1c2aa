#pragma once

#include "performance/main_script.h"

namespace podium::bots {

// The first key that is lit now, or nullptr.
Object* first_lit_key(MainScript& game);

// Whether the first-play tutorial is open.
bool tutorial_open(MainScript& game);

}  // namespace podium::bots
