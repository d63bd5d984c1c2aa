#include "tools/render_sounds/wav_file.hpp"

#include <sndfile.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace podium::render_sounds {
namespace {

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

void write_wav_file(const std::filesystem::path& path, std::span<const std::int16_t> samples,
                    int sample_rate) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  SF_INFO info{};
  info.samplerate = sample_rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_WRITE, &info));
  if (!file)
    throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
  const auto count = static_cast<sf_count_t>(samples.size());
  if (sf_write_short(file.get(), samples.data(), count) != count)
    throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(file.get()));
  if (sf_close(file.release()) != 0) throw std::runtime_error("cannot finish " + path.string());
}

}  // namespace podium::render_sounds
