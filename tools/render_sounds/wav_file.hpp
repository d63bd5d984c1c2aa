#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace podium::render_sounds {

// Every sound of the game is 16-bit PCM, one channel, 48 kHz.
inline constexpr int kSampleRate = 48000;

// A complete RIFF/WAVE file (44-byte header, then the samples little-endian) as bytes.
std::vector<std::uint8_t> encode_wav(std::span<const std::int16_t> samples, int sample_rate);

// Writes `encode_wav` to `path`, creating the parent folders; throws std::runtime_error on failure.
void write_wav_file(const std::filesystem::path& path, std::span<const std::int16_t> samples,
                    int sample_rate);

}  // namespace podium::render_sounds
