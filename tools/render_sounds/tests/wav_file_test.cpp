#include "tools/render_sounds/wav_file.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace podium::render_sounds {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t u16_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string text_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

class WriteWavFile : public ::testing::Test {
 protected:
  WriteWavFile() { fs::remove_all(dir); }
  ~WriteWavFile() override { fs::remove_all(dir); }
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("podium_wav_file_test-" + std::to_string(::getpid()));
};

// The plain 44-byte header the game's decoder and every player read.
TEST_F(WriteWavFile, HeaderDescribesMono16BitPcmAt48k) {
  const fs::path path = dir / "header.wav";
  write_wav_file(path, std::vector<std::int16_t>{0, 1, -1, 32767, -32768}, 48000);
  const std::vector<std::uint8_t> b = bytes_of(path);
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

TEST_F(WriteWavFile, SamplesAreLittleEndianTwosComplementAndReadBack) {
  const fs::path path = dir / "samples.wav";
  const std::vector<std::int16_t> samples = {0x1234, -2, 32767, -32768};
  write_wav_file(path, samples, 48000);
  const std::vector<std::uint8_t> b = bytes_of(path);
  const std::vector<std::uint8_t> data(b.begin() + 44, b.end());
  EXPECT_EQ(data, (std::vector<std::uint8_t>{0x34, 0x12, 0xFE, 0xFF, 0xFF, 0x7F, 0x00, 0x80}));

  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr);
  std::vector<std::int16_t> read(samples.size());
  EXPECT_EQ(sf_read_short(file, read.data(), static_cast<sf_count_t>(read.size())), 4);
  sf_close(file);
  EXPECT_EQ(read, samples);
  EXPECT_EQ(info.frames, 4);
}

TEST_F(WriteWavFile, EmptyClipIsAHeaderWithNoData) {
  const fs::path path = dir / "empty.wav";
  write_wav_file(path, {}, 48000);
  const std::vector<std::uint8_t> b = bytes_of(path);
  ASSERT_EQ(b.size(), 44u);
  EXPECT_EQ(u32_at(b, 4), 36u);
  EXPECT_EQ(u32_at(b, 40), 0u);
}

TEST_F(WriteWavFile, CreatesFolders) {
  const fs::path path = dir / "piano" / "c#3.wav";
  write_wav_file(path, std::vector<std::int16_t>(4800, 1000), 48000);
  EXPECT_EQ(fs::file_size(path), 44u + 9600u);
}

TEST_F(WriteWavFile, ReportsAnUnwritablePath) {
  fs::create_directories(dir);
  std::ofstream(dir / "not_a_folder") << "x";
  EXPECT_ANY_THROW(
      write_wav_file(dir / "not_a_folder" / "tap.wav", std::vector<std::int16_t>(10), 48000));
}

}  // namespace
}  // namespace podium::render_sounds
