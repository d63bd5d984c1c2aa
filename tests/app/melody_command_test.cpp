#include "app/melody_command.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace podium {
namespace {

namespace fs = std::filesystem;

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// Runs `podium ARGS...` the way the executable's main does, capturing both streams.
CommandRun run(std::vector<std::string> args) {
  CLI::App app{"test", "podium"};
  app.require_subcommand(0, 1);
  add_melody_command(app);
  std::ostringstream out;
  std::ostringstream err;
  std::streambuf* old_out = std::cout.rdbuf(out.rdbuf());
  std::streambuf* old_err = std::cerr.rdbuf(err.rdbuf());
  int status = 0;
  std::vector<const char*> argv{"podium"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  try {
    app.parse(static_cast<int>(argv.size()), const_cast<char**>(argv.data()));
  } catch (const CLI::ParseError& e) {
    status = app.exit(e, out, err);
  }
  std::cout.rdbuf(old_out);
  std::cerr.rdbuf(old_err);
  return {status, out.str(), err.str()};
}

class MelodyCommand : public ::testing::Test {
 protected:
  MelodyCommand()
      : dir_(fs::temp_directory_path() / ("podium-melody-command-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~MelodyCommand() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  fs::path dir_;
};

TEST_F(MelodyCommand, CheckPrintsTheRecords) {
  const std::string file = write("song.txt",
                                 "480 1 120 4\n0 On ch=1 n=60 v=90\n480 On ch=1 n=64 v=80\n"
                                 "480 Off ch=1 n=60 v=0\n960 Off ch=1 n=64 v=0\n");
  const CommandRun r = run({"melody", "check", file});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "header cif=480 delta=1 bpm=120 acc=4 ratio=0.00104166672\n"
            "0\t0.5\t60\t90\t1\t60\t4\t2\n0.5\t0.5\t64\t80\t1\t64\t4\t2\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(MelodyCommand, CheckSummaryPrintsTheHeaderAndTheCounts) {
  const std::string file = write(
      "song.txt", "480 1 120 4\n0 On ch=1 n=60 v=90\n480 Off ch=1 n=60 v=0\n480 On n=5 v=1\n");
  const CommandRun r = run({"melody", "check", "--summary", file});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "header cif=480 delta=1 bpm=120 acc=4 ratio=0.00104166672\nrecords=1 warnings=1\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(MelodyCommand, CheckExitsOneOnAFormatFault) {
  const std::string file = write("bad.txt", "480 1 120 4\n0 On ch=1 n=60 v=90\nx Off n=60 \n");
  const CommandRun r = run({"melody", "check", file});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("error: " + file + ":3: ", 0), 0u) << r.err;
}

TEST_F(MelodyCommand, CheckOfAMissingFileExitsOne) {
  const CommandRun r = run({"melody", "check", (dir_ / "none.txt").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot read the file"), std::string::npos);
}

TEST_F(MelodyCommand, ImportWritesATextThatCheckAccepts) {
  // Format 0, 480 ticks per beat at the default 120 beats per minute: a C and an E.
  std::string track = std::string(
      "\x00\x90\x3C\x50\x83\x60\x3C\x00\x00\x40\x50\x83\x60\x40\x00"
      "\x00\xFF\x2F\x00",
      19);
  std::string midi = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0", 14) + "MTrk" +
                     std::string("\x00\x00\x00", 3) + static_cast<char>(track.size()) + track;
  const CommandRun imported = run({"melody", "import", write("two.mid", midi)});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out,
            "2400 1 120 4\n0 On ch=1 n=60 v=80\n2400 Off ch=1 n=60 v=0\n2400 On ch=1 n=64 v=80\n"
            "4800 Off ch=1 n=64 v=0\n");
  const CommandRun checked = run({"melody", "check", write("two.txt", imported.out)});
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.err, "");
  // Half a second, to the float precision of 2400 ticks of 1/4800 s.
  EXPECT_NE(checked.out.find("\n0.49999997\t0.49999997\t64\t80\t1\t64\t4\t2\n"), std::string::npos)
      << checked.out;
}

TEST_F(MelodyCommand, ImportOfABrokenFileExitsOneWithAnError) {
  const std::string file = write("broken.mid", "MThd\x00\x00");
  const CommandRun r = run({"melody", "import", file});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "error: " + file + ": MIDI header at byte 4: the file is truncated\n");
}

TEST_F(MelodyCommand, NeedsASubcommandAndAFile) {
  EXPECT_NE(run({"melody"}).status, 0);
  EXPECT_NE(run({"melody", "check"}).status, 0);
  EXPECT_NE(run({"melody", "import"}).status, 0);
}

}  // namespace
}  // namespace podium
