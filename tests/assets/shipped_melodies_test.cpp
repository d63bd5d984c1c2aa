// The twelve melodies the game ships, loaded as the game loads them, against the pace and form
// rules that keep every one of them playable.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "melody/core_midi.h"
#include "melody/exg.h"
#include "melody/melody_catalogue.h"
#include "melody/melody_check.h"
#include "melody/tier_pace.h"
#include "platform/runtime.h"
#include "tests/support/class_wide_state.h"

namespace podium {
namespace {

// The mark's shape as the game picks it, ranked from the shortest-looking to the longest.
int shape_rank(float duration) {
  const float d = duration * 100;
  if (d > 15) return 2;            // note_4
  if (d > 10 && d < 15) return 1;  // note_2
  return 0;                        // note_3
}

// The start times of the note groups: up to three equal starts make one group.
std::vector<float> group_starts(const std::vector<staff>& notes) {
  std::vector<float> starts;
  for (std::size_t k = 0; k < notes.size();) {
    std::size_t size = 1;
    while (size < 3 && k + size < notes.size() &&
           notes[k + size].start_time() == notes[k].start_time())
      ++size;
    starts.push_back(notes[k].start_time());
    k += size;
  }
  return starts;
}

// Start lines of the file that carry a velocity other than 0.
std::size_t sounding_starts(const std::string& text) {
  std::size_t count = 0, at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.find(" On ") != std::string::npos && line.find("v=0") == std::string::npos) ++count;
    at = end + 1;
  }
  return count;
}

class ShippedMelody : public testing::FreshClassWideState<::testing::TestWithParam<int>> {};

TEST_P(ShippedMelody, IsPlayableAtItsRowsPace) {
  const MelodyRow& row = melody_by_slot(GetParam());
  RuntimeOptions options;
  options.asset_roots = {PODIUM_ASSETS_DIR};
  Runtime runtime(options);
  Core_midi& parser = runtime.scene().create("Parser").add_component<Core_midi>();
  runtime.start_scene();
  const std::string title(row.title);
  ASSERT_NO_THROW(parser.parse_midi(title)) << title;
  const std::vector<staff> notes = exg::midi_list;
  const auto text = runtime.resources().load_text("midi/" + title);
  ASSERT_TRUE(text);

  EXPECT_EQ(notes.size(), sounding_starts(*text)) << "every start has its end";
  std::size_t equal_run = 1;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const staff& n = notes[k];
    EXPECT_GE(n.note(), 12) << title << " note " << k;
    EXPECT_LE(n.note(), 119) << title << " note " << k;
    EXPECT_GT(n.duration(), 0.0f) << title << " note " << k;
    if (k == 0) continue;
    EXPECT_GE(n.start_time(), notes[k - 1].start_time()) << title << " note " << k;
    equal_run = n.start_time() == notes[k - 1].start_time() ? equal_run + 1 : 1;
    EXPECT_LE(equal_run, 3u) << title << " note " << k;
  }

  // Longer notes never look shorter.
  std::vector<staff> by_length = notes;
  std::sort(by_length.begin(), by_length.end(),
            [](const staff& a, const staff& b) { return a.duration() < b.duration(); });
  for (std::size_t k = 1; k < by_length.size(); ++k)
    EXPECT_GE(shape_rank(by_length[k].duration()), shape_rank(by_length[k - 1].duration()))
        << title;

  const std::vector<float> starts = group_starts(notes);
  ASSERT_GE(starts.size(), 30u) << title;
  const float to_screen = row.TEMPOxAxis / row.TEMPO;
  std::vector<float> waits;
  for (std::size_t k = 1; k < starts.size(); ++k)
    waits.push_back((starts[k] - starts[k - 1]) * to_screen);
  std::sort(waits.begin(), waits.end());
  const float median = waits.size() % 2
                           ? waits[waits.size() / 2]
                           : (waits[waits.size() / 2 - 1] + waits[waits.size() / 2]) / 2;
  const float length = (starts.back() - starts.front()) * to_screen;
  const TierPace rules = tier_pace(row.tier);
  EXPECT_GE(median, rules.median_wait) << title;
  EXPECT_GE(waits.front(), rules.shortest_wait) << title;
  EXPECT_GE(length, rules.min_length) << title;
  EXPECT_LE(length, rules.max_length) << title;
}

TEST_P(ShippedMelody, PassesTheMelodyCheckWithoutAWarning) {
  const MelodyRow& row = melody_by_slot(GetParam());
  std::ostringstream out, err;
  const std::string file =
      std::string(PODIUM_ASSETS_DIR) + "/midi/" + std::string(row.title) + ".txt";
  EXPECT_EQ(check_note_event_file(file, out, err), 0) << row.title;
  EXPECT_EQ(err.str(), "") << row.title;
}

INSTANTIATE_TEST_SUITE_P(AllTwelve, ShippedMelody, ::testing::Range(0, kMelodyCount),
                         [](const auto& info) { return "slot" + std::to_string(info.param); });

}  // namespace
}  // namespace podium
