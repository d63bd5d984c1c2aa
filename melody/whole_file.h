#pragma once

#include <cstddef>
#include <string>

#include "platform/resources.h"

namespace podium {

// Melody texts and MIDI files are at most this large, wherever they are read: the game's
// loader holds its texts to the same bound. Larger files are refused before anything is read.
inline constexpr std::size_t kMaxMelodyFileBytes = Resources::kMaxTextBytes;

// Reads a melody or MIDI file whole. A file that is not a regular file, is larger than
// kMaxMelodyFileBytes or cannot be read gives false, with `problem` saying why in a few words
// ("is a directory", "is not a regular file", "is larger than the 4 MiB limit (N bytes)", ...).
bool read_whole_file(const std::string& path, std::string& content, std::string& problem);

}  // namespace podium
