#pragma once

// How the C library's allocator is asked to serve the window's memory.

namespace podium::sdl {

// Every large block (a picture of the art, a texture's pixels, a frame) in a mapping of its
// own, given back to the system when it is freed. The C library otherwise serves large blocks
// from its heap once one of them has been freed, and what a screen's pictures leave there
// when it closes stays resident beside the next screen's. Call before the window starts.
void keep_large_blocks_apart();

}  // namespace podium::sdl
