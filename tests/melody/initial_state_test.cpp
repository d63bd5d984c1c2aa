// Its own executable, so that no other test has loaded a melody before it runs.
#include <gtest/gtest.h>

#include "melody/exg.h"

namespace podium {
namespace {

TEST(MelodyState, BeforeAnyLoadEverythingIsZeroOrEmpty) {
  EXPECT_EQ(exg::cif, 0);
  EXPECT_EQ(exg::delta, 0);
  EXPECT_EQ(exg::bpm, 0);
  EXPECT_EQ(exg::acc, 0);
  EXPECT_TRUE(exg::path.empty());
  EXPECT_TRUE(exg::midi_list.empty());
  EXPECT_TRUE(exg::ListOfMidiFileLow.empty());
  EXPECT_TRUE(exg::ListOfMidiFileMiddle.empty());
  EXPECT_TRUE(exg::ListOfMidiFileHard.empty());
}

}  // namespace
}  // namespace podium
