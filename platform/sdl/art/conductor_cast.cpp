// The three conductors: an old maestro with a cloud of white hair, a young woman with her hair in
// a bun, and a stern bearded one with spectacles.

#include <algorithm>
#include <array>

#include "platform/sdl/art/conductor.h"

namespace podium::art {

namespace {

constexpr std::array kLooks = {
    ConductorLook{.name = "Maestro1",
                  .skin = hex(0xf0c6a2),
                  .hair = hex(0xf2f0ea),
                  .hair_style = HairStyle::WildWhite,
                  .brows = hex(0xe8e6e0),
                  .moustache = true,
                  .beard = false,
                  .glasses = false,
                  .lipstick = false,
                  .coat = hex(0x0d0f18),
                  .coat_light = hex(0x2c3148),
                  .lapel_edge = hex(0x3a3f58),
                  .tie = hex(0xf5f2ea),
                  .bow_tie = true,
                  .brow_weight = 1.6},
    ConductorLook{.name = "Maestro2",
                  .skin = hex(0xe3ad84),
                  .hair = hex(0x2a140c),
                  .hair_style = HairStyle::Bun,
                  .brows = hex(0x2a140c),
                  .moustache = false,
                  .beard = false,
                  .glasses = false,
                  .lipstick = true,
                  .coat = hex(0x4a0a18),
                  .coat_light = hex(0x8e1e34),
                  .lapel_edge = hex(0xd4a23c),
                  .tie = hex(0xd4a23c),
                  .bow_tie = false,
                  .brow_weight = 0.8},
    ConductorLook{.name = "Maestro3",
                  .skin = hex(0xcf9670),
                  .hair = hex(0x2b2220),
                  .hair_style = HairStyle::Slick,
                  .brows = hex(0x1e1614),
                  .moustache = true,
                  .beard = true,
                  .glasses = true,
                  .lipstick = false,
                  .coat = hex(0x121a34),
                  .coat_light = hex(0x2e3c6a),
                  .lapel_edge = hex(0x0a0e1e),
                  .tie = hex(0x0a0a10),
                  .bow_tie = true,
                  .brow_weight = 1.3},
};

}  // namespace

std::span<const ConductorLook> conductor_looks() {
  return kLooks;
}

const ConductorLook* find_conductor(std::string_view name) {
  const auto it = std::find_if(kLooks.begin(), kLooks.end(),
                               [&](const ConductorLook& look) { return look.name == name; });
  return it == kLooks.end() ? nullptr : &*it;
}

}  // namespace podium::art
