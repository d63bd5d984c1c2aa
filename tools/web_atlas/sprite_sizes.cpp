#include "tools/web_atlas/sprite_sizes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "menus/game_screen.h"
#include "performance/templates.h"
#include "platform/button.h"
#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace podium::web_atlas {

namespace {

void add_widget(SpriteSizes& sizes, const Sprite& sprite) {
  const Rect r = sprite.rect();
  const Size size{std::max(1, static_cast<int>(std::lround(std::fabs(r.width())))),
                  std::max(1, static_cast<int>(std::lround(std::fabs(r.height()))))};
  std::vector<std::string> names{sprite.sprite_name()};
  if (const auto* button = sprite.object().get_component<Button>())
    for (auto state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed,
                       Button::State::Disabled})
      names.push_back(button->sprite_for(state));
  for (const std::string& name : names)
    if (!name.empty()) sizes[name].insert(size);
}

void add_tree(SpriteSizes& sizes, const Object& object) {
  for (const auto& component : object.components())
    if (const auto* sprite = dynamic_cast<const Sprite*>(component.get()))
      add_widget(sizes, *sprite);
  for (std::size_t k = 0; k < object.child_count(); ++k) add_tree(sizes, object.child(k));
}

}  // namespace

SpriteSizes gather_sprite_sizes() {
  Runtime runtime;
  build_game_screen(runtime);
  SpriteSizes sizes;
  for (const Widget* widget : runtime.widgets())
    if (const auto* sprite = dynamic_cast<const Sprite*>(widget)) add_widget(sizes, *sprite);
  for (const char* path :
       {kNoteMarkTemplate, kNoteSoundTemplate, "Maestro1", "Maestro2", "Maestro3"})
    if (const Object* prototype = runtime.resources().load_template(path))
      add_tree(sizes, *prototype);
  return sizes;
}

std::set<Size> merge_close_sizes(const std::set<Size>& sizes, float tolerance) {
  std::vector<Size> by_area(sizes.begin(), sizes.end());
  std::sort(by_area.begin(), by_area.end(),
            [](const Size& a, const Size& b) { return a.first * a.second > b.first * b.second; });
  std::set<Size> kept;
  for (const Size& s : by_area) {
    const bool close = std::any_of(kept.begin(), kept.end(), [&](const Size& k) {
      return s.first <= k.first && s.second <= k.second &&
             static_cast<float>(k.first) <= static_cast<float>(s.first) * (1 + tolerance) &&
             static_cast<float>(k.second) <= static_cast<float>(s.second) * (1 + tolerance);
    });
    if (!close) kept.insert(s);
  }
  return kept;
}

}  // namespace podium::web_atlas
