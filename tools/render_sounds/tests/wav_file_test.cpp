#include "tools/render_sounds/wav_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace podium::render_sounds {
namespace {

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t u16_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string text_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

TEST(EncodeWav, HeaderDescribesMono16BitPcmAt48k) {
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768};
  const std::vector<std::uint8_t> b = encode_wav(samples, 48000);
  ASSERT_EQ(b.size(), 44u + 10u);
  EXPECT_EQ(text_at(b, 0), "RIFF");
  EXPECT_EQ(u32_at(b, 4), b.size() - 8);
  EXPECT_EQ(text_at(b, 8), "WAVE");
  EXPECT_EQ(text_at(b, 12), "fmt ");
  EXPECT_EQ(u32_at(b, 16), 16u);
  EXPECT_EQ(u16_at(b, 20), 1u);      // PCM
  EXPECT_EQ(u16_at(b, 22), 1u);      // one channel
  EXPECT_EQ(u32_at(b, 24), 48000u);  // frames per second
  EXPECT_EQ(u32_at(b, 28), 96000u);  // bytes per second
  EXPECT_EQ(u16_at(b, 32), 2u);      // bytes per frame
  EXPECT_EQ(u16_at(b, 34), 16u);     // bits per sample
  EXPECT_EQ(text_at(b, 36), "data");
  EXPECT_EQ(u32_at(b, 40), 10u);
}

TEST(EncodeWav, SamplesAreLittleEndianTwosComplement) {
  const std::vector<std::int16_t> samples = {0x1234, -2, 32767, -32768};
  const std::vector<std::uint8_t> b = encode_wav(samples, 48000);
  const std::vector<std::uint8_t> data(b.begin() + 44, b.end());
  EXPECT_EQ(data, (std::vector<std::uint8_t>{0x34, 0x12, 0xFE, 0xFF, 0xFF, 0x7F, 0x00, 0x80}));
}

TEST(EncodeWav, EmptyClipIsAHeaderWithNoData) {
  const std::vector<std::uint8_t> b = encode_wav({}, 48000);
  ASSERT_EQ(b.size(), 44u);
  EXPECT_EQ(u32_at(b, 4), 36u);
  EXPECT_EQ(u32_at(b, 40), 0u);
}

TEST(WriteWavFile, CreatesFoldersAndWritesTheEncodedBytes) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "podium_wav_file_test";
  std::filesystem::remove_all(dir);
  const auto path = dir / "piano" / "c#3.wav";
  const std::vector<std::int16_t> samples(4800, 1000);
  write_wav_file(path, samples, 48000);
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, encode_wav(samples, 48000));
  std::filesystem::remove_all(dir);
}

TEST(WriteWavFile, ReportsAnUnwritablePath) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "podium_wav_not_a_folder";
  std::ofstream(file) << "x";
  EXPECT_ANY_THROW(write_wav_file(file / "tap.wav", std::vector<std::int16_t>(10), 48000));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace podium::render_sounds
