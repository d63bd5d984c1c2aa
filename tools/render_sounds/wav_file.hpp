#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace podium::render_sounds {

// Every sound of the game is 16-bit PCM, one channel, 48 kHz.
inline constexpr int kSampleRate = 48000;

// Writes the samples as a 16-bit PCM mono WAV file with libsndfile, creating the parent
// folders; throws std::runtime_error on failure.
void write_wav_file(const std::filesystem::path& path, std::span<const std::int16_t> samples,
                    int sample_rate);

}  // namespace podium::render_sounds
