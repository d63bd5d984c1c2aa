#include "platform/sdl/heap_settings.h"

#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace podium::sdl {

namespace {
// Blocks above this get mappings of their own: a sprite of about 256 x 256 pixels and up.
// Smaller ones, a frame's passing needs among them, stay in the heap, where they are quick.
constexpr int kLargeBlock = 256 * 1024;
}  // namespace

void keep_large_blocks_apart() {
#if defined(__GLIBC__)
  // A threshold set by hand also stops glibc from raising it as large blocks are freed.
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace podium::sdl
