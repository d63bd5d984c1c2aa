#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/object.h"

namespace podium {

class MainScript;
class Runtime;

// What a bot sees and how it acts: the game screen, and a tap at a widget's position that
// goes down now and up at the next frame, through the same pointer input a player uses.
class PlayView {
 public:
  virtual ~PlayView() = default;
  virtual Runtime& runtime() = 0;
  virtual MainScript& game() = 0;
  virtual void tap(const Object& target) = 0;
};

// A player that acts between frames, once per frame while it has no tap under way.
class Bot {
 public:
  virtual ~Bot() = default;
  virtual void act(PlayView& view) = 0;
};

// "perfect", "idle", "random:SEED" or "reaction:SECONDS[:JITTER:SEED]"; throws
// std::invalid_argument on anything else.
std::unique_ptr<Bot> make_bot(std::string_view spec);

// Where a tap on an object lands: the lower part of its widget, so that a white key is hit
// below the black keys that overlap its top.
Vec2 tap_position(const Object& target);

}  // namespace podium
