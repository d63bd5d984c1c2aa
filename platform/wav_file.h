#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/audio_clip.h"

namespace podium {

// Decodes a RIFF WAVE file (integer PCM of 8, 16, 24 or 32 bits, or 32-bit float; any number
// of channels, folded to at most two). Every sample is finite and in -1..1: a float NaN
// becomes 0 and other floats are clamped. Throws std::runtime_error on a broken file.
// 16-bit samples stay 16-bit; when `owner` keeps the bytes alive, the clip uses them where
// they are instead of copying them.
AudioClip decode_wav(std::span<const unsigned char> bytes, std::string name,
                     std::shared_ptr<const void> owner = {});

}  // namespace podium
