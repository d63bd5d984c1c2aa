// The backend's tests run without a display or a sound device: on SDL's offscreen video and
// dummy audio drivers, unless the environment names others.
#include <gtest/gtest.h>

#include <cstdlib>

// SDL's drivers keep allocations for the life of the process inside libraries they load and
// unload themselves, where no leak report can name them: this program does not check leaks
// (the sanitizers' other checks stay on).
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
