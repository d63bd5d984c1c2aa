#include "platform/sdl/input_translator.h"

namespace podium::sdl {

namespace {
// Where the mouse is said to be once it has left the window: far off the canvas.
constexpr Vec2 kOutside{-100000, -100000};
}  // namespace

Vec2 ViewGeometry::canvas_from_window_point(float x, float y) const {
  const float sx = static_cast<float>(box.pixel_width()) / static_cast<float>(window_width);
  const float sy = static_cast<float>(box.pixel_height()) / static_cast<float>(window_height);
  return box.to_canvas({x * sx, y * sy});
}

Vec2 ViewGeometry::canvas_from_normalised(float x, float y) const {
  return box.to_canvas(
      {x * static_cast<float>(box.pixel_width()), y * static_cast<float>(box.pixel_height())});
}

std::optional<PointerEvent> InputTranslator::translate(const SDL_Event& event,
                                                       const ViewGeometry& view) {
  using Kind = PointerEvent::Kind;
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      const Vec2 p = view.canvas_from_window_point(static_cast<float>(event.motion.x),
                                                   static_cast<float>(event.motion.y));
      return PointerEvent{Kind::Move, kMousePointer, p, true};
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return std::nullopt;
      const Vec2 p = view.canvas_from_window_point(static_cast<float>(event.button.x),
                                                   static_cast<float>(event.button.y));
      return PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, kMousePointer,
                          p, true};
    }
    case SDL_FINGERDOWN: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      if (fingers_.contains(event.tfinger.fingerId)) return std::nullopt;
      const int id = next_finger_++;
      if (next_finger_ == kFirstFingerPointer * 2) next_finger_ = kFirstFingerPointer;
      fingers_[event.tfinger.fingerId] = id;
      return PointerEvent{Kind::Down, id,
                          view.canvas_from_normalised(event.tfinger.x, event.tfinger.y), false};
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      auto it = fingers_.find(event.tfinger.fingerId);
      if (it == fingers_.end()) return std::nullopt;
      const int id = it->second;
      const bool up = event.type == SDL_FINGERUP;
      if (up) fingers_.erase(it);
      return PointerEvent{up ? Kind::Up : Kind::Move, id,
                          view.canvas_from_normalised(event.tfinger.x, event.tfinger.y), false};
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE)
        return PointerEvent{Kind::Move, kMousePointer, kOutside, true};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace podium::sdl
