#pragma once

#include <ostream>
#include <vector>

#include "tools/render_sounds/render_all.hpp"

namespace podium::render_sounds {

// Prints one line per group of sounds (count, bytes, loudness range, highest peak) and a total.
void print_summary(std::ostream& out, const std::vector<RenderedSound>& sounds,
                   double wall_seconds);

}  // namespace podium::render_sounds
