// podium_sdl_demo [--seconds N] [--fullscreen] [--latency-report]: the window backend with a
// small scene of every widget kind.
#include <cstdlib>
#include <cstring>

#include "platform/runtime.h"
#include "platform/sdl/demo_scene.h"
#include "platform/sdl/latency_probe.h"
#include "platform/sdl/sdl_game.h"

int main(int argc, char** argv) {
  podium::sdl::SdlOptions options;
  options.title = "Podium backend demo";
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--fullscreen") == 0) options.fullscreen = true;
    if (std::strcmp(argv[k], "--latency-report") == 0) options.latency_report = true;
    if (std::strcmp(argv[k], "--seconds") == 0 && k + 1 < argc)
      options.run_seconds = std::atof(argv[++k]);
  }
  podium::Runtime runtime;
  podium::sdl::LatencyProbe probe;
  options.probe = &probe;
  podium::sdl::build_demo_scene(runtime, &probe);
  return podium::sdl::run_sdl_game(runtime, options);
}
