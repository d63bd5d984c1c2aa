#pragma once

// Mouse and touch events from SDL as one stream of engine pointer events at canvas
// coordinates: the mouse is pointer 0 (the one that hovers), every finger a pointer of its
// own while it touches. SDL's mouse events made from touches are dropped (the fingers already
// report them), as are touches made from the mouse.

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/letterbox.h"
#include "platform/pointer_input.h"

namespace podium::sdl {

// How window coordinates (SDL's points) relate to output pixels and the canvas.
struct ViewGeometry {
  int window_width = 1280;  // points
  int window_height = 720;  // points
  Letterbox box{};          // in output pixels

  Vec2 canvas_from_window_point(float x, float y) const;
  Vec2 canvas_from_normalised(float x, float y) const;
};

class InputTranslator {
 public:
  static constexpr int kMousePointer = 0;
  static constexpr int kFirstFingerPointer = 1 << 16;

  // The pointer event an SDL event stands for, if any.
  std::optional<PointerEvent> translate(const SDL_Event& event, const ViewGeometry& view);
  std::size_t fingers_down() const { return fingers_.size(); }

 private:
  std::map<SDL_FingerID, int> fingers_;
  int next_finger_ = kFirstFingerPointer;
};

}  // namespace podium::sdl
