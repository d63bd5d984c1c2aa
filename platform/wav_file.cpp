#include "platform/wav_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace podium {

namespace {

std::uint32_t read_u32(std::span<const unsigned char> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t read_u16(std::span<const unsigned char> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// A float sample as the mixer may use it: NaN is silence, everything else is held to -1..1
// (infinities and huge values too, so that no later sum or difference can overflow).
float finite_sample(float f) {
  if (std::isnan(f)) return 0.0f;
  return std::clamp(f, -1.0f, 1.0f);
}

float sample_at(const unsigned char* p, int bits, bool is_float) {
  if (is_float) {
    float f;
    std::memcpy(&f, p, 4);
    return finite_sample(f);
  }
  switch (bits) {
    case 8:
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(p[0] | p[1] << 8)) / 32768.0f;
    case 24: {
      std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: {
      const auto u = static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) |
                     static_cast<std::uint32_t>(p[3]) << 24;
      return static_cast<float>(static_cast<std::int32_t>(u)) / 2147483648.0f;
    }
  }
}

}  // namespace

AudioClip decode_wav(std::span<const unsigned char> bytes, std::string name,
                     std::shared_ptr<const void> owner) {
  auto fail = [&](const char* what) -> AudioClip {
    throw std::runtime_error(name + ": not a usable WAVE file (" + what + ")");
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("no RIFF/WAVE header");
  int channels = 0, rate = 0, bits = 0;
  bool is_float = false, have_format = false;
  std::span<const unsigned char> data;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = read_u32(bytes, at + 4);
    const std::size_t body = at + 8;
    if (size > bytes.size() - body) return fail("chunk runs past the end");
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      if (size < 16) return fail("short format chunk");
      std::uint16_t format = read_u16(bytes, body);
      channels = read_u16(bytes, body + 2);
      rate = static_cast<int>(read_u32(bytes, body + 4));
      bits = read_u16(bytes, body + 14);
      if (format == 0xFFFE && size >= 26) format = read_u16(bytes, body + 24);
      is_float = format == 3;
      if (format != 1 && format != 3) return fail("unsupported encoding");
      have_format = true;
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      data = bytes.subspan(body, size);
    }
    at = body + size + (size & 1);
  }
  if (!have_format || data.empty()) return fail("no format or no data");
  if (channels < 1 || rate < 1 ||
      (is_float ? bits != 32 : (bits % 8 != 0 || bits < 8 || bits > 32)))
    return fail("bad format values");
  const std::size_t width = static_cast<std::size_t>(bits / 8);
  const std::size_t frame_bytes = width * static_cast<std::size_t>(channels);
  const std::size_t frames = data.size() / frame_bytes;
  AudioClip clip;
  clip.name = std::move(name);
  clip.rate = rate;
  clip.channels = channels >= 2 ? 2 : 1;
  const std::size_t count = frames * static_cast<std::size_t>(clip.channels);
  if (bits == 16 && channels == clip.channels) {
    // The common case, the game's own samples: little-endian 16-bit, kept as they are.
    const unsigned char* p = data.data();
    clip.pcm16_count = count;
    if (std::endian::native == std::endian::little && owner) {
      clip.pcm16 = p;
      clip.pcm16_owner = std::move(owner);
      return clip;
    }
    auto copy = std::make_shared_for_overwrite<std::int16_t[]>(count);
    for (std::size_t k = 0; k < count; ++k, p += 2)
      copy[k] = static_cast<std::int16_t>(p[0] | p[1] << 8);
    clip.pcm16 = reinterpret_cast<const unsigned char*>(copy.get());
    clip.pcm16_owner = std::move(copy);
    return clip;
  }
  clip.samples.resize(count);
  for (std::size_t f = 0; f < frames; ++f) {
    const unsigned char* frame = data.data() + f * frame_bytes;
    for (int c = 0; c < clip.channels; ++c)
      clip.samples[f * static_cast<std::size_t>(clip.channels) + static_cast<std::size_t>(c)] =
          sample_at(frame + static_cast<std::size_t>(c) * width, bits, is_float);
  }
  return clip;
}

std::optional<Wav16Layout> wav16_layout(std::span<const unsigned char> head,
                                        std::size_t file_size) {
  if (std::endian::native != std::endian::little) return std::nullopt;
  if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 ||
      std::memcmp(head.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::optional<Wav16Layout> layout;
  bool have_format = false;
  int bits = 0;
  for (std::size_t at = 12; at + 8 <= head.size();) {
    const std::uint32_t size = read_u32(head, at + 4);
    const std::size_t body = at + 8;
    if (size > file_size - body) return std::nullopt;
    if (std::memcmp(head.data() + at, "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > head.size()) return std::nullopt;
      std::uint16_t format = read_u16(head, body);
      if (format == 0xFFFE && size >= 26) {
        if (body + 26 > head.size()) return std::nullopt;
        format = read_u16(head, body + 24);
      }
      if (format != 1) return std::nullopt;
      layout.emplace();
      layout->channels = read_u16(head, body + 2);
      layout->rate = static_cast<int>(read_u32(head, body + 4));
      bits = read_u16(head, body + 14);
      have_format = true;
    } else if (std::memcmp(head.data() + at, "data", 4) == 0) {
      // Only a data chunk that ends the file: a later chunk could change what decode_wav uses.
      if (!have_format || body + size + (size & 1) < file_size) return std::nullopt;
      if (bits != 16 || layout->channels < 1 || layout->channels > 2 || layout->rate < 1 ||
          size == 0)
        return std::nullopt;
      const auto frame_bytes = static_cast<std::size_t>(2 * layout->channels);
      layout->data_offset = body;
      layout->sample_count = size / frame_bytes * static_cast<std::size_t>(layout->channels);
      return layout;
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace podium
