#pragma once

// The conductor characters: a cast of three looks and one drawing routine that poses a look for
// a clip at a phase of its cycle. Frames are drawn on a kConductorSize square design area.

#include <cairo.h>

#include <span>
#include <string_view>

#include "platform/sdl/art/paint.h"

namespace podium::art {

inline constexpr double kConductorSize = 400;

enum class Clip { None, Stay, Tact, Angry };
enum class HairStyle { WildWhite, Bun, Slick };

// What tells the three conductors apart.
struct ConductorLook {
  std::string_view name;
  Rgba skin;
  Rgba hair;
  HairStyle hair_style;
  Rgba brows;
  bool moustache;
  bool beard;
  bool glasses;
  bool lipstick;
  Rgba coat;
  Rgba coat_light;  // sheen on the coat, and the lapels
  Rgba lapel_edge;
  Rgba tie;
  bool bow_tie;        // a bow tie; otherwise a round brooch at the collar
  double brow_weight;  // 1 for ordinary brows; more for bushy ones
};

std::span<const ConductorLook> conductor_looks();
const ConductorLook* find_conductor(std::string_view name);

// Draws one frame; phase in [0, 1).
void draw_conductor_frame(cairo_t* cr, const ConductorLook& look, Clip clip, double phase);

}  // namespace podium::art
