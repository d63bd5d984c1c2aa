// Preloaded into a window program (LD_PRELOAD) to time its start-up: the process ends as soon
// as its first picture is presented.
#include <dlfcn.h>

#include <cstdlib>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  if (real != nullptr) real(renderer);
  std::_Exit(0);
}
