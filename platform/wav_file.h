#pragma once

#include <cstddef>
#include <memory>
#include <optional>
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

// Where the samples of a plain 16-bit PCM file (one or two channels) lie, told by its first
// bytes and its size: what a clip needs before it reads them. nullopt when the head shows
// anything else, or a data chunk that is not the file's last (decode the whole file then).
struct Wav16Layout {
  int channels = 1;
  int rate = 48000;
  std::size_t data_offset = 0;
  std::size_t sample_count = 0;
};
std::optional<Wav16Layout> wav16_layout(std::span<const unsigned char> head, std::size_t file_size);

}  // namespace podium
