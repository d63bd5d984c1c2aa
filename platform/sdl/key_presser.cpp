#include "platform/sdl/key_presser.h"

namespace podium::sdl {

char shortcut_of(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<char>(key);
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<char>(key);
  if (key == SDLK_ESCAPE) return '\x1b';
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return '\r';
  if (key == SDLK_SPACE) return ' ';
  if (key == SDLK_LEFT) return ShortcutKeys::kLeft;
  if (key == SDLK_RIGHT) return ShortcutKeys::kRight;
  if (key == SDLK_UP) return ShortcutKeys::kUp;
  if (key == SDLK_DOWN) return ShortcutKeys::kDown;
  return 0;
}

bool KeyPresser::on_key(const SDL_KeyboardEvent& key, Runtime& runtime, std::uint64_t stamp) {
  const char c = shortcut_of(key.keysym.sym);
  if (c == 0) return false;
  if (key.type == SDL_KEYDOWN) return !key.repeat && keys_.press(c, runtime, stamp);
  return keys_.release(c, runtime, stamp);
}

}  // namespace podium::sdl
