#pragma once

#include <span>
#include <string>

#include "platform/audio_clip.h"

namespace podium {

// Decodes a RIFF WAVE file (integer PCM of 8, 16, 24 or 32 bits, or 32-bit float; any number
// of channels, folded to at most two). Every sample is finite and in -1..1: a float NaN
// becomes 0 and other floats are clamped. Throws std::runtime_error on a broken file.
AudioClip decode_wav(std::span<const unsigned char> bytes, std::string name);

}  // namespace podium
