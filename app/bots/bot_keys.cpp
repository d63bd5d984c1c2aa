#include "app/bots/bot_keys.h"

#include "core/core_button.h"

namespace podium::bots {

Object* first_lit_key(MainScript& game) {
  for (const ObjectRef& key : game.Keys)
    if (key && key->component<Core_button>().isSelected) return key.get();
  return nullptr;
}

bool tutorial_open(MainScript& game) {
  return game.Tutorial && game.Tutorial->active_in_hierarchy();
}

}  // namespace podium::bots
