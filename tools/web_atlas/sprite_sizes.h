#pragma once

// The canvas sizes each sprite is shown at: gathered from the widgets of the built game screen
// and of the templates a performance instantiates, so the atlas holds every sprite at the size
// the page draws it.

#include <map>
#include <set>
#include <string>
#include <utility>

namespace podium::web_atlas {

using Size = std::pair<int, int>;  // canvas units, width x height
using SpriteSizes = std::map<std::string, std::set<Size>>;

// Every sprite and conductor template name the game screen uses, with its sizes.
SpriteSizes gather_sprite_sizes();

// Sizes within `tolerance` of a larger one are merged into it (the larger is drawn smaller).
std::set<Size> merge_close_sizes(const std::set<Size>& sizes, float tolerance);

}  // namespace podium::web_atlas
