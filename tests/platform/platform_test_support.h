#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/headless/headless_backend.h"
#include "platform/object.h"
#include "platform/runtime.h"

namespace podium::testing {

// A component that writes each lifecycle call into a shared journal as "<tag>:<call>", and
// runs optional hooks after the entry.
class Recorder : public Cloneable<Recorder> {
 public:
  // The journal is given at construction: a component added to a running scene is created
  // inside add_component.
  Recorder(std::string tag_, std::vector<std::string>* journal_)
      : tag(std::move(tag_)), journal(journal_) {}
  std::string tag;
  std::vector<std::string>* journal = nullptr;
  std::function<void(Recorder&)> when_created, when_started, when_fixed_step, when_frame;

  void on_create() override { note("create", when_created); }
  void on_start() override { note("start", when_started); }
  void on_fixed_step() override { note("fixed", when_fixed_step); }
  void on_frame() override { note("frame", when_frame); }
  void on_deactivate() override { note("deactivate", {}); }

 private:
  void note(const char* call, const std::function<void(Recorder&)>& hook) {
    if (journal) journal->push_back(tag + ":" + call);
    if (hook) hook(*this);
  }
};

inline Recorder& add_recorder(Object& o, std::vector<std::string>& journal, std::string tag) {
  return o.add_component<Recorder>(std::move(tag), &journal);
}

// How many entries of the journal are exactly `entry`.
inline std::size_t count_of(const std::vector<std::string>& journal, const std::string& entry) {
  return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), entry));
}

// A fresh runtime with a headless backend at 50 frames per second, its log kept quiet.
class EngineFixture : public ::testing::Test {
 protected:
  explicit EngineFixture(RuntimeOptions options = {})
      : runtime(std::move(options)), backend(runtime) {
    runtime.log().set_sink(nullptr);
  }
  Scene& scene() { return runtime.scene(); }
  GameClock& clock() { return runtime.clock(); }

  Runtime runtime;
  HeadlessBackend backend;
};

// A directory of its own under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "podium-platform-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& relative, const std::string& bytes) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace podium::testing
