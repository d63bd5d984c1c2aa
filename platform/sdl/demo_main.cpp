// podium_sdl_demo [--assets DIR]... [--seconds N] [--fullscreen] [--latency-report]: the window
// backend with a small scene of every widget kind.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/sdl/demo_scene.h"
#include "platform/sdl/latency_probe.h"
#include "platform/sdl/sdl_game.h"

int main(int argc, char** argv) {
  podium::sdl::SdlOptions options;
  options.title = "Podium backend demo";
  podium::RuntimeOptions runtime_options;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--fullscreen") options.fullscreen = true;
    if (arg == "--latency-report") options.latency_report = true;
    if (arg == "--seconds" && k + 1 < argc) options.run_seconds = std::atof(argv[++k]);
    if (arg == "--assets" && k + 1 < argc) runtime_options.asset_roots.emplace_back(argv[++k]);
  }
  runtime_options.asset_roots.emplace_back(PODIUM_SDL_SOURCE_ASSETS);
  podium::Runtime runtime(runtime_options);
  podium::sdl::LatencyProbe probe;
  options.probe = &probe;
  podium::sdl::build_demo_scene(runtime, &probe);
  return podium::sdl::run_sdl_game(runtime, options);
}
