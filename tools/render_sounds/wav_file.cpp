#include "tools/render_sounds/wav_file.hpp"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace podium::render_sounds {
namespace {

constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kPcmFormat = 1;

class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void text(std::string_view four_chars) {
    for (char c : four_chars) out_.push_back(static_cast<std::uint8_t>(c));
  }
  void u16(std::uint16_t v) {
    out_.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
      out_.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFFu));
    }
  }

 private:
  std::vector<std::uint8_t>& out_;
};

}  // namespace

std::vector<std::uint8_t> encode_wav(std::span<const std::int16_t> samples, int sample_rate) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
  const std::uint16_t block_align = kChannels * kBitsPerSample / 8;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + data_bytes);
  LittleEndianWriter w(bytes);
  w.text("RIFF");
  w.u32(36 + data_bytes);
  w.text("WAVE");
  w.text("fmt ");
  w.u32(16);
  w.u16(kPcmFormat);
  w.u16(kChannels);
  w.u32(static_cast<std::uint32_t>(sample_rate));
  w.u32(static_cast<std::uint32_t>(sample_rate) * block_align);
  w.u16(block_align);
  w.u16(kBitsPerSample);
  w.text("data");
  w.u32(data_bytes);
  for (std::int16_t s : samples) w.u16(static_cast<std::uint16_t>(s));
  return bytes;
}

void write_wav_file(const std::filesystem::path& path, std::span<const std::int16_t> samples,
                    int sample_rate) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  const std::vector<std::uint8_t> bytes = encode_wav(samples, sample_rate);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace podium::render_sounds
