#include "melody/melody_check.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "melody/melody_error.h"
#include "melody/midi_import.h"
#include "melody/whole_file.h"

namespace podium {
namespace {

struct Checked {
  int status;
  std::string out;
  std::string err;
};

Checked check(const std::string& text, MelodyCheckListing listing = MelodyCheckListing::Records) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = check_note_event_text(text, "song.txt", out, err, listing);
  return {status, out.str(), err.str()};
}

TEST(MelodyCheck, PrintsTheHeaderAndTheRecords) {
  const Checked c = check(
      "480 1 120 4\n0 On ch=1 n=60 v=90\n480 On ch=1 n=64 v=80\n480 Off ch=1 n=60 v=0\n"
      "960 Off ch=1 n=64 v=0\n");
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.out,
            "header cif=480 delta=1 bpm=120 acc=4 ratio=0.00104166672\n"
            "0\t0.5\t60\t90\t1\t60\t4\t2\n"
            "0.5\t0.5\t64\t80\t1\t64\t4\t2\n");
  EXPECT_EQ(c.err, "");
}

TEST(MelodyCheck, FloatsKeepNineSignificantDigits) {
  const Checked c = check("7 0 11 0\n1 On ch=0 n=60 v=1\n3 Off n=60 ");
  EXPECT_EQ(c.out,
            "header cif=7 delta=0 bpm=11 acc=0 ratio=0.779220819\n"
            "0.779220819\t1.55844164\t60\t1\t0\t60\t4\t2\n");
}

TEST(MelodyCheck, WarnsOfWhatTheGameCannotPlayWell) {
  const Checked c = check(
      "480 1 120 4\n"
      "960 On ch=1 n=11 v=1\n"  // line 2: outside 12 to 119
      "1000 Off n=11 \n"
      "480 On ch=1 n=60 v=1\n"  // line 4: goes back
      "0 Off n=60 \n"           // ends line 4 with a negative duration
      "960 On ch=1 n=62 v=1\n"  // line 6
      "960 On ch=1 n=64 v=1\n"
      "960 On ch=1 n=65 v=1\n"
      "960 On ch=1 n=67 v=1\n"  // line 9: fourth note on one start
      "960 Off n=62 \n"         // line 6 has duration zero
      "990 Off n=64 \n990 Off n=65 \n990 Off n=67 \n"
      "990 On ch=1 n=70 v=5\n"    // line 14: no end
      "990 On ch=1 n=64 v=0\n");  // zero velocity without end: no warning
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.err,
            "warning: song.txt:2: note 11 is outside 12 to 119; no key can play it\n"
            "warning: song.txt:4: start time 0.5 s goes back before the previous note's 1 s\n"
            "warning: song.txt:4: duration -0.5 s is negative: the end line has the smaller tick "
            "count\n"
            "warning: song.txt:6: duration is zero: the end line has the same tick count\n"
            "warning: song.txt:9: more than three notes start at 1 s; a chord holds at most "
            "three\n"
            "warning: song.txt:14: this note start finds no end line; it gives no note\n");
}

TEST(MelodyCheck, FaultPrintsTheRecordsBeforeItAndExitsOne) {
  const Checked c = check(
      "480 1 120 4\n0 On ch=1 n=60 v=90\n480 Off ch=1 n=60 v=0\n480 On ch=1 n=62 v=1\n"
      "x Off n=62 \n");
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.out,
            "header cif=480 delta=1 bpm=120 acc=4 ratio=0.00104166672\n"
            "0\t0.5\t60\t90\t1\t60\t4\t2\n");
  EXPECT_EQ(c.err,
            "error: song.txt:5: no tick count of the end of the note started at line 4 (digits "
            "and a space at the start of the line)\n");
}

TEST(MelodyCheck, HeaderFaultPrintsNoHeader) {
  const Checked c = check("480 1 6x 4\n");
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.out, "");
  EXPECT_EQ(c.err,
            "error: song.txt:1: header field 3 (beats per minute) \"6x\" is not an integer\n");
}

TEST(MelodyCheck, SummaryCountsRecordsAndWarningsAndPrintsNoneOfThem) {
  // Line 2 is outside 12 to 119, line 4 finds no end, line 5 reads no channel.
  const std::string text =
      "480 1 120 4\n0 On ch=1 n=11 v=9\n480 Off n=11 \n480 On ch=1 n=70 v=5\n"
      "480 On ch=1 n=60 v=90\n";
  const Checked whole = check(text + "960 Off n=60 \n", MelodyCheckListing::Summary);
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.out,
            "header cif=480 delta=1 bpm=120 acc=4 ratio=0.00104166672\n"
            "records=2 warnings=2\n");
  EXPECT_EQ(whole.err, "");

  const Checked faulty =
      check("480 1 120 4\n0 On ch=1 n=11 v=9\n480 Off n=11 \n480 On n=60 v=90\n960 Off n=60 \n",
            MelodyCheckListing::Summary);
  EXPECT_EQ(faulty.status, 1);
  EXPECT_EQ(faulty.out,
            "header cif=480 delta=1 bpm=120 acc=4 ratio=0.00104166672\nrecords=1 warnings=1\n");
  EXPECT_EQ(faulty.err, "error: song.txt:4: no channel number (\"ch=\", digits, a space)\n");

  const Checked header = check("480 1 6x 4\n", MelodyCheckListing::Summary);
  EXPECT_EQ(header.out, "");
}

TEST(MelodyCheck, ManyRecordsComeOutWhole) {
  // More records than one output piece holds, and a start that waits across all of them.
  std::string text = "480 1 120 4\n0 On ch=2 n=61 v=7\n";
  std::string expected = "header cif=480 delta=1 bpm=120 acc=4 ratio=0.00104166672\n";
  {
    std::ostringstream first;
    first.precision(9);
    first << 0 << '\t' << 0.00104166672f * 20000 << "\t61\t7\t2\t61\t4\t2\n";
    expected += first.str();
  }
  for (int k = 0; k < 5000; ++k) {
    const std::string tick = std::to_string(2 * k);
    text += tick + " On ch=1 n=60 v=90\n" + std::to_string(2 * k + 1) + " Off ch=1 n=60 v=0\n";
  }
  text += "20000 Off n=61 \n";
  for (int k = 0; k < 5000; ++k) {
    std::ostringstream line;
    line.precision(9);
    line << 2 * k * 0.00104166672f << '\t' << 0.00104166672f << "\t60\t90\t1\t60\t4\t2\n";
    expected += line.str();
  }
  const Checked c = check(text);
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.err, "");
  EXPECT_EQ(c.out, expected);
}

TEST(MelodyCheck, UnreadableFileIsAFault) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(check_note_event_file("/nonexistent/podium/song.txt", out, err), 1);
  EXPECT_EQ(err.str(), "error: /nonexistent/podium/song.txt: cannot read the file\n");
}

// What is not a regular file, or is too large, is refused before anything is read: a FIFO or a
// device never blocks or streams, a huge file is never loaded, and the error is one short line.
TEST(MelodyFiles, CheckAndImportRefuseWhatIsNotAPlainFileOfSaneSize) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("podium-melody-kinds-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const struct {
    const char* name;
    std::function<bool(const fs::path&)> make;  // false when this machine cannot make it
    std::string problem;
  } cases[] = {
      {"directory", [](const fs::path& p) { return fs::create_directory(p); }, "is a directory"},
      {"device node",
       // The null device's numbers, made in the test's own folder.
       [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
       "is not a regular file"},
      {"FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
       "is not a regular file"},
      {"2 GiB sparse file",
       [](const fs::path& p) {
         std::ofstream(p) << "480 1 120 4\n";
         fs::resize_file(p, std::uintmax_t{2} << 30);
         return true;
       },
       "is larger than the 4 MiB limit (2147483648 bytes)"},
      {"one byte over the limit",
       [](const fs::path& p) {
         std::ofstream(p) << "480 1 120 4\n";
         fs::resize_file(p, kMaxMelodyFileBytes + 1);
         return true;
       },
       "is larger than the 4 MiB limit (4194305 bytes)"},
      {"missing", [](const fs::path&) { return true; }, "cannot read the file"},
  };
  ::alarm(60);  // a blocking open would hang here; end the test instead
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir / c.name;
    if (!c.make(path)) {
      std::printf("[ SKIPPED  ] %s: cannot be made here\n", c.name);
      continue;
    }
    const std::string expected = "error: " + path.string() + ": " + c.problem + "\n";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(check_note_event_file(path.string(), out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), expected);
    try {
      import_midi_file(path.string(), out);
      ADD_FAILURE() << "imported";
    } catch (const MelodyError& e) {
      EXPECT_EQ(e.problem(), c.problem);
    }
    EXPECT_EQ(out.str(), "");
  }
  ::alarm(0);
  fs::remove_all(dir);
}

TEST(MelodyFiles, AFileOfExactlyTheLimitIsRead) {
  namespace fs = std::filesystem;
  const fs::path path =
      fs::temp_directory_path() / ("podium-melody-limit-" + std::to_string(::getpid()) + ".txt");
  std::string text = "480 1 120 4\n0 On ch=1 n=60 v=90\n480 Off ch=1 n=60 v=0\n";
  text.resize(kMaxMelodyFileBytes, '\n');
  std::ofstream(path, std::ios::binary) << text;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(check_note_event_file(path.string(), out, err), 0) << err.str();
  EXPECT_EQ(out.str(),
            "header cif=480 delta=1 bpm=120 acc=4 ratio=0.00104166672\n"
            "0\t0.5\t60\t90\t1\t60\t4\t2\n");
  fs::remove(path);
}

// A line may be as long as the file: an error quotes only the start of the offending text.
TEST(MelodyCheck, ErrorsQuoteOnlyAShortExcerpt) {
  const std::string huge(100000, '7');
  const struct {
    const char* name;
    std::string text;
    std::string error;
  } cases[] = {
      {"header field", "480 1 " + huge + "x 4\n",
       "error: song.txt:1: header field 3 (beats per minute) \"" + huge.substr(0, 32) +
           "\"... is not an integer\n"},
      {"tick count", "480 1 120 4\n" + huge + " On ch=1 n=60 v=1\n1 Off n=60 \n",
       "error: song.txt:2: tick count \"" + huge.substr(0, 32) + "\"... is out of range\n"},
      {"control characters", "480 1 \x1b[2J\t 4\n",
       "error: song.txt:1: header field 3 (beats per minute) \"\\x1b[2J\\x09\" is not an "
       "integer\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check(c.text).err, c.error);
  }
}

}  // namespace
}  // namespace podium
