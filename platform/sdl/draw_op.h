#pragma once

// One step of a drawn frame, with everything that decides its pixels: a copy of a texture, a
// filled rectangle, or the blurred and dimmed copy of what lies below. Two frames whose steps
// compare equal in the same order have the same pixels; the pixels a step may touch lie in its
// bounds.

#include <SDL.h>

#include <cstdint>

namespace podium::sdl {

struct DrawOp {
  enum class Kind : std::uint8_t { Copy, Fill, Blur };

  Kind kind = Kind::Fill;
  // Copy: the texture and the part of it drawn. The caches never change a texture's pixels,
  // and keep it at least one frame after it was last drawn, so the pointer names the picture.
  SDL_Texture* texture = nullptr;
  SDL_Rect src{};
  SDL_FRect dst{};
  double angle = 0;  // degrees clockwise about the centre of dst, as SDL turns
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  // Copy: colour and alpha modulation; Fill: the colour; Blur: the alpha in `a`.
  SDL_Color color{255, 255, 255, 255};
  // Blur: the colour laid over the blurred copy, to dim it (its alpha in `a`).
  SDL_Color dim{0, 0, 0, 0};
  // Every output pixel the step may touch (its rectangle turned, a pixel of filtering around
  // it), within the canvas; empty when it touches none.
  SDL_Rect bounds{};

  // The same pixels from the same picture below (bounds follow from the rest).
  bool same_step(const DrawOp& other) const;
};

// The bounds of a step drawn at dst turned by angle, cut to clip.
SDL_Rect step_bounds(const SDL_FRect& dst, double angle, const SDL_Rect& clip);

}  // namespace podium::sdl
