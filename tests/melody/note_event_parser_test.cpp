#include "melody/note_event_parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "melody/exg.h"
#include "melody/melody_error.h"
#include "tests/melody/melody_test_support.h"
#include "tests/melody/note_event_generator.h"

namespace podium {
namespace {

using testing::FastResult;
using testing::parse_fast;
using testing::seed_state;

const char* const kWorkedExample =
    "480 1 120 4\n"
    "0 On ch=1 n=60 v=90\n"
    "480 On ch=1 n=64 v=80\n"
    "480 Off ch=1 n=60 v=0\n"
    "960 Off ch=1 n=64 v=0";

float ratio_of(std::int32_t product) {
  const float p = static_cast<float>(product);
  return (1.0f / (p / 60000.0f)) / 1000.0f;
}

staff record(float start, std::int32_t note, float duration, std::int32_t velocity,
             std::int32_t channel, std::int32_t octave, std::int32_t octave2) {
  staff s;
  s.set_start_time(start);
  s.set_note(note);
  s.set_duration(duration);
  s.set_velocity(velocity);
  s.set_channel(channel);
  s.set_noteforcteatenote(note);
  s.set_octaveid(octave);
  s.set_octaveid2(octave2);
  return s;
}

std::vector<std::int32_t> notes_of(const std::vector<staff>& records) {
  std::vector<std::int32_t> notes;
  for (const staff& s : records) notes.push_back(s.note());
  return notes;
}

TEST(NoteEventParser, WorkedExampleGivesItsTwoRecords) {
  const FastResult result = parse_fast(kWorkedExample, seed_state());
  ASSERT_FALSE(result.error) << result.error->what();
  EXPECT_EQ(result.state.cif, 480);
  EXPECT_EQ(result.state.delta, 1);
  EXPECT_EQ(result.state.bpm, 120);
  EXPECT_EQ(result.state.acc, 4);
  EXPECT_EQ(result.state.clock_in_frame, 480);
  EXPECT_EQ(result.state.ratio, ratio_of(480 * 120));
  EXPECT_FLOAT_EQ(result.state.ratio, 1.0f / 960.0f);
  const float r = result.state.ratio;
  ASSERT_EQ(result.state.midi_list.size(), 2u);
  EXPECT_EQ(result.state.midi_list[0], record(0.0f, 60, r * 480.0f, 90, 1, 4, 2));
  EXPECT_EQ(result.state.midi_list[1], record(r * 480.0f, 64, r * 480.0f, 80, 1, 4, 2));
  EXPECT_FLOAT_EQ(result.state.midi_list[1].start_time(), 0.5f);
  EXPECT_FLOAT_EQ(result.state.midi_list[0].duration(), 0.5f);
}

TEST(NoteEventParser, ZeroVelocityOnEndsTheNoteAndYieldsNothingWithoutLaterEnd) {
  const FastResult result = parse_fast(
      "480 1 120 4\n0 On ch=1 n=60 v=90\n480 On ch=1 n=64 v=80\n480 On ch=1 n=60 v=0\n"
      "960 Off ch=1 n=64 v=0",
      seed_state());
  ASSERT_FALSE(result.error);
  EXPECT_EQ(notes_of(result.state.midi_list), (std::vector<std::int32_t>{60, 64}));
  EXPECT_FLOAT_EQ(result.state.midi_list[0].duration(), 0.5f);
}

TEST(NoteEventParser, ZeroVelocityStartYieldsARecordWhenALaterEndFollows) {
  const FastResult result =
      parse_fast("480 1 120 4\n0 On ch=1 n=60 v=90\n480 On ch=1 n=60 v=0\n960 Off ch=1 n=60 v=0",
                 seed_state());
  ASSERT_FALSE(result.error);
  ASSERT_EQ(result.state.midi_list.size(), 2u);
  EXPECT_EQ(result.state.midi_list[1].velocity(), 0);
  EXPECT_FLOAT_EQ(result.state.midi_list[0].duration(), 0.5f);
  EXPECT_FLOAT_EQ(result.state.midi_list[1].duration(), 0.5f);
}

TEST(NoteEventParser, CarriageReturnLineEndsGiveTheSameRecords) {
  std::string crlf;
  for (const char* c = kWorkedExample; *c; ++c) {
    if (*c == '\n') crlf += '\r';
    crlf += *c;
  }
  const FastResult lf = parse_fast(kWorkedExample, seed_state());
  const FastResult cr = parse_fast(crlf, seed_state());
  ASSERT_FALSE(cr.error) << cr.error->what();
  EXPECT_EQ(cr.state.midi_list, lf.state.midi_list);
  EXPECT_EQ(cr.state.acc, 4);
}

TEST(NoteEventParser, TrailingLineFeedGivesAnEmptyLastLineThatYieldsNothing) {
  const FastResult result = parse_fast(std::string(kWorkedExample) + "\n", seed_state());
  ASSERT_FALSE(result.error);
  EXPECT_EQ(result.state.midi_list.size(), 2u);
}

TEST(NoteEventParser, HeaderFieldsAfterTheFourthAreIgnored) {
  for (const char* header : {"480 1 120 4 7 x", "480 1 120 4 ", "480 1 120 4\r"}) {
    const FastResult result =
        parse_fast(std::string(header) + "\n0 On n=60 ch=1 v=1\n9 Off n=60 ", seed_state());
    ASSERT_FALSE(result.error) << header;
    EXPECT_EQ(result.state.acc, 4) << header;
    EXPECT_EQ(result.state.midi_list.size(), 1u) << header;
  }
}

TEST(NoteEventParser, BadHeaderFieldKeepsTheFieldsBeforeIt) {
  const reference::State before = seed_state();
  const FastResult result = parse_fast("480 1 12x 4\n0 On ch=1 n=60 v=90\n1 Off n=60 ", before);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->line(), 1u);
  EXPECT_EQ(result.error->resource(), "midi/test");
  EXPECT_EQ(result.error->problem(), "header field 3 (beats per minute) \"12x\" is not an integer");
  EXPECT_STREQ(result.error->what(),
               "midi/test: line 1: header field 3 (beats per minute) \"12x\" is not an integer");
  EXPECT_EQ(result.state.cif, 480);
  EXPECT_EQ(result.state.delta, 1);
  EXPECT_EQ(result.state.bpm, before.bpm);
  EXPECT_EQ(result.state.acc, before.acc);
  EXPECT_EQ(result.state.clock_in_frame, before.clock_in_frame);
  EXPECT_EQ(result.state.ratio, before.ratio);
  EXPECT_TRUE(result.state.midi_list.empty());
}

TEST(NoteEventParser, HeaderWithTooFewFieldsKeepsTheFieldsRead) {
  const reference::State before = seed_state();
  const FastResult result = parse_fast("480 1 120\n0 On ch=1 n=60 v=90\n1 Off n=60 ", before);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->problem(), "header has 3 fields; field 4 (acc) is missing");
  EXPECT_EQ(result.state.bpm, 120);
  EXPECT_EQ(result.state.acc, before.acc);
  EXPECT_TRUE(result.state.midi_list.empty());
}

TEST(NoteEventParser, EmptyTextFailsOnItsEmptyFirstField) {
  const reference::State before = seed_state();
  const FastResult result = parse_fast("", before);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->line(), 1u);
  EXPECT_EQ(result.state.cif, before.cif);
  EXPECT_TRUE(result.state.midi_list.empty());
}

TEST(NoteEventParser, EmptyHeaderFieldsFail) {
  for (const char* header : {" 480 1 120 4", "480  1 120 4", "480 1 120  4", "480\t1 120 4"}) {
    const FastResult result = parse_fast(header, seed_state());
    EXPECT_TRUE(result.error) << header;
  }
}

TEST(NoteEventParser, NonPositiveTicksTimesBeatsIsAnError) {
  const reference::State before = seed_state();
  for (const char* header : {"0 1 120 4", "480 1 0 4", "-480 1 120 4", "65536 1 32768 4"}) {
    const FastResult result = parse_fast(std::string(header) + "\n0 On n=1 \n1 Off n=1 ", before);
    ASSERT_TRUE(result.error) << header;
    EXPECT_EQ(result.error->line(), 1u);
    EXPECT_NE(result.error->problem().find("is not positive"), std::string::npos);
    EXPECT_EQ(result.state.clock_in_frame, result.state.cif) << "copied before the ratio";
    EXPECT_EQ(result.state.ratio, before.ratio);
    EXPECT_TRUE(result.state.midi_list.empty());
  }
}

TEST(NoteEventParser, TicksTimesBeatsWrapsAsThirtyTwoBits) {
  // 65536 * 65537 = 2^32 + 65536, which wraps to 65536.
  const FastResult wrapped = parse_fast("65536 0 65537 0", seed_state());
  ASSERT_FALSE(wrapped.error);
  EXPECT_EQ(wrapped.state.ratio, ratio_of(65536));
  // Two negative values give a positive product.
  const FastResult negative = parse_fast("-480 0 -120 0", seed_state());
  ASSERT_FALSE(negative.error);
  EXPECT_EQ(negative.state.ratio, ratio_of(57600));
}

TEST(NoteEventParser, RatioFollowsTheFloatStepsInOrder) {
  for (std::int32_t product : {57600, 1, 7, 96 * 100, 123456789, 2147483647}) {
    const std::optional<float> ratio = note_event_ratio(product, 1);
    ASSERT_TRUE(ratio);
    volatile float p = static_cast<float>(product);
    volatile float a = p / 60000.0f;
    volatile float b = 1.0f / a;
    volatile float c = b / 1000.0f;
    EXPECT_EQ(*ratio, c) << product;
  }
}

TEST(NoteEventParser, StartWithoutEndIsSkippedHoweverItIsFormed) {
  const FastResult result = parse_fast(
      "480 1 120 4\nx On n=61 v=q\n0 On ch=1 n=60 v=1\n480 Off ch=1 n=60 v=0\n500 On ch=1 n=60 v=2",
      seed_state());
  ASSERT_FALSE(result.error);
  EXPECT_EQ(notes_of(result.state.midi_list), (std::vector<std::int32_t>{60}));
}

TEST(NoteEventParser, OffEndsTheNoteWhateverItsChannelAndVelocity) {
  const FastResult result =
      parse_fast("480 1 120 4\n0 On ch=1 n=60 v=1\n480 Off ch=9 n=60 v=77", seed_state());
  ASSERT_FALSE(result.error);
  ASSERT_EQ(result.state.midi_list.size(), 1u);
  EXPECT_EQ(result.state.midi_list[0].channel(), 1);
}

TEST(NoteEventParser, OneEndLineClosesEveryStartBeforeIt) {
  const FastResult result = parse_fast(
      "480 1 120 4\n0 On ch=1 n=60 v=1\n240 On ch=1 n=60 v=2\n480 Off ch=1 n=60 v=0", seed_state());
  ASSERT_FALSE(result.error);
  ASSERT_EQ(result.state.midi_list.size(), 2u);
  EXPECT_FLOAT_EQ(result.state.midi_list[0].duration(), 0.5f);
  EXPECT_FLOAT_EQ(result.state.midi_list[1].duration(), 0.25f);
}

TEST(NoteEventParser, NoteTextsAreComparedAsTexts) {
  const FastResult zero =
      parse_fast("480 1 120 4\n0 On ch=1 n=060 v=1\n480 Off ch=1 n=60 v=0", seed_state());
  ASSERT_FALSE(zero.error);
  EXPECT_TRUE(zero.state.midi_list.empty());
  const FastResult tab =
      parse_fast("480 1 120 4\n0 On ch=1 n=60\tv=1\n480 Off ch=1 n=60 v=0", seed_state());
  ASSERT_FALSE(tab.error);
  EXPECT_TRUE(tab.state.midi_list.empty());
  const FastResult leading =
      parse_fast("480 1 120 4\n0 On ch=1 n=060 v=1\n480 Off ch=1 n=060 v=0", seed_state());
  ASSERT_EQ(leading.state.midi_list.size(), 1u);
  EXPECT_EQ(leading.state.midi_list[0].note(), 60);
}

TEST(NoteEventParser, RecordsFollowStartLinesAndMayHaveNegativeDurations) {
  const FastResult result = parse_fast(
      "480 1 120 4\n960 On ch=1 n=62 v=1\n0 On ch=1 n=60 v=1\n480 Off ch=1 n=62 v=0\n"
      "480 Off ch=1 n=60 v=0",
      seed_state());
  ASSERT_FALSE(result.error);
  EXPECT_EQ(notes_of(result.state.midi_list), (std::vector<std::int32_t>{62, 60}));
  EXPECT_FLOAT_EQ(result.state.midi_list[0].duration(), -0.5f);
}

TEST(NoteEventParser, FieldsMayStandInAnyOrder) {
  const FastResult result =
      parse_fast("480 1 120 4\n0 v=90 n=60 ch=3 On\n480 n=60 Off", seed_state());
  ASSERT_FALSE(result.error);
  ASSERT_EQ(result.state.midi_list.size(), 1u);
  EXPECT_EQ(result.state.midi_list[0], record(0.0f, 60, result.state.ratio * 480.0f, 90, 3, 4, 2));
}

TEST(NoteEventParser, HeaderLineIsScannedLikeAnyOther) {
  const FastResult result = parse_fast("480 1 120 4 On n=60 ch=1 v=5\n480 Off n=60 ", seed_state());
  ASSERT_FALSE(result.error);
  ASSERT_EQ(result.state.midi_list.size(), 1u);
  EXPECT_EQ(result.state.midi_list[0].start_time(), result.state.ratio * 480.0f);
  EXPECT_EQ(result.state.midi_list[0].duration(), 0.0f);
}

TEST(NoteEventParser, FaultInARecordKeepsTheRecordsBefore) {
  const reference::State before = seed_state();
  const FastResult result = parse_fast(
      "480 1 120 4\n0 On ch=1 n=60 v=1\n480 Off ch=1 n=60 v=0\n480 On ch=1 n=62 v=99999999999\n"
      "960 Off ch=1 n=62 v=0\n960 On ch=1 n=64 v=1\n1440 Off n=64 ",
      before);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->line(), 4u);
  EXPECT_EQ(result.error->problem(), "velocity \"99999999999\" is out of range");
  EXPECT_EQ(notes_of(result.state.midi_list), (std::vector<std::int32_t>{60}));
  EXPECT_EQ(result.state.cif, 480);
}

TEST(NoteEventParser, MissingFieldsOfAnEndedStartAreFaults) {
  struct Case {
    const char* lines;
    std::size_t line;
    const char* problem;
  };
  const Case cases[] = {
      {" 0 On ch=1 n=60 v=1\n1 Off n=60 ", 2,
       "no tick count (digits and a space at the start of the line)"},
      {"0 On ch=1 n=60 v=1\nx1 Off n=60 ", 3,
       "no tick count of the end of the note started at line 2 (digits and a space at the start "
       "of the line)"},
      {"0 On ch=1 v=1 n=60\n1 Off n=60", 2, "no note number (\"n=\", digits, a space)"},
      {"0 On ch=1 n=60 v=\n1 Off n=60 ", 2, "no velocity (\"v=\" and digits)"},
      {"0 On ch=1x n=60 v=1\n1 Off n=60 ", 2, "no channel number (\"ch=\", digits, a space)"},
      {"0 On ch=99999999999 n=60 v=1\n1 Off n=60 ", 2,
       "channel number \"99999999999\" is out of range"},
      {"2147483648 On ch=1 n=60 v=1\n1 Off n=60 ", 2, "tick count \"2147483648\" is out of range"},
  };
  for (const Case& c : cases) {
    const FastResult result = parse_fast(std::string("480 1 120 4\n") + c.lines, seed_state());
    ASSERT_TRUE(result.error) << c.lines;
    EXPECT_EQ(result.error->line(), c.line) << c.lines;
    EXPECT_EQ(result.error->problem(), c.problem) << c.lines;
    EXPECT_TRUE(result.state.midi_list.empty());
  }
}

TEST(NoteEventParser, LargestTicksGiveTheirDifference) {
  const FastResult result = parse_fast(
      "1 0 60000 0\n2147483647 On ch=1 n=60 v=1\n0 Off n=60 \n0 On ch=1 n=61 v=1\n"
      "2147483647 Off n=61 ",
      seed_state());
  ASSERT_FALSE(result.error);
  ASSERT_EQ(result.state.midi_list.size(), 2u);
  EXPECT_EQ(result.state.midi_list[0].duration(), result.state.ratio * -2147483647.0f);
  EXPECT_EQ(result.state.midi_list[1].duration(), result.state.ratio * 2147483647.0f);
}

TEST(NoteEventParser, EveryRecordHoldsItsNoteTwice) {
  const FastResult result =
      parse_fast("96 0 100 0\n0 On ch=2 n=12 v=1\n0 On ch=2 n=119 v=1\n5 Off n=12 \n6 Off n=119 ",
                 seed_state());
  for (const staff& s : result.state.midi_list) EXPECT_EQ(s.noteforcteatenote(), s.note());
}

TEST(NoteEventParser, TheNoteListObjectIsNeverReplaced) {
  const std::vector<staff>* list = &exg::midi_list;
  parse_fast(kWorkedExample, seed_state());
  parse_fast("bad", seed_state());
  EXPECT_EQ(list, &exg::midi_list);
}

TEST(NoteEventParser, DetailsGiveRecordLinesAndUnendedStarts) {
  exg::midi_list.clear();
  std::int32_t clock = 0;
  float ratio = 0.0f;
  NoteEventDetails details;
  parse_note_events(
      "480 1 120 4\n0 On n=61 v=3\n0 On ch=1 n=60 v=1\n1 On ch=1 n=60 v=0\n2 Off n=60 ", "x", clock,
      ratio, &details);
  EXPECT_EQ(details.record_lines, (std::vector<std::size_t>{3, 4}));
  EXPECT_EQ(details.unended_starts, (std::vector<std::size_t>{2}));
}

TEST(IntegerParse, AcceptsWhitespaceAndOneSign) {
  EXPECT_EQ(parse_note_event_int("42"), 42);
  EXPECT_EQ(parse_note_event_int(" \t+42\r\n\v\f"), 42);
  EXPECT_EQ(parse_note_event_int("-0"), 0);
  EXPECT_EQ(parse_note_event_int("000000000000000060"), 60);
  EXPECT_EQ(parse_note_event_int("2147483647"), 2147483647);
  EXPECT_EQ(parse_note_event_int("-2147483648"), INT32_MIN);
}

TEST(IntegerParse, RefusesEverythingElse) {
  for (const char* text : {"", " ", "+", "-", "2147483648", "-2147483649", "99999999999999999999",
                           "1 2", "+-1", "- 1", "0x10", "1.0", "6x", "\xD9\xA3"}) {
    EXPECT_FALSE(parse_note_event_int(text)) << text;
  }
}

TEST(LineTexts, FindWhatThePatternsFind) {
  const auto note = [](std::string_view line) { return read_note_event_line(line).note; };
  const auto channel = [](std::string_view line) { return read_note_event_line(line).channel; };
  const auto velocity = [](std::string_view line) { return read_note_event_line(line).velocity; };
  const auto has_on = [](std::string_view line) { return read_note_event_line(line).has_on; };
  const auto has_off = [](std::string_view line) { return read_note_event_line(line).has_off; };
  EXPECT_EQ(note_event_tick("480 On"), "480 ");
  EXPECT_EQ(note_event_tick("480\tOn"), "480\t");
  EXPECT_EQ(note_event_tick("480"), "");
  EXPECT_EQ(note_event_tick(" 480 On"), "");
  EXPECT_EQ(note_event_tick("48x0 On"), "");
  EXPECT_EQ(note("n=5 n=60 "), "5 ");
  EXPECT_EQ(note("n=5x n=60 "), "60 ");
  EXPECT_EQ(note("n=60"), "");
  EXPECT_EQ(note("n=n=60\r"), "60\r");
  EXPECT_EQ(note("On=7 "), "7 ");
  EXPECT_EQ(note("ch=1 n=2 "), "2 ");
  EXPECT_EQ(channel("ch=10 n=3 "), "10 ");
  EXPECT_EQ(channel("ch=10"), "");
  EXPECT_EQ(channel("h=4 ch=5 "), "5 ");
  EXPECT_EQ(channel("chch=6\t"), "6\t");
  EXPECT_EQ(velocity("v=0"), "0");
  EXPECT_EQ(velocity("v=x v=00 "), "00");
  EXPECT_EQ(velocity("v=12\r"), "12");
  EXPECT_EQ(velocity("=5 v=7"), "7");
  EXPECT_TRUE(has_on("Only"));
  EXPECT_FALSE(has_on("on"));
  EXPECT_TRUE(has_off("Offset"));
  EXPECT_FALSE(has_off("Of f"));
  EXPECT_FALSE(has_off("Off"[0] == 'O' ? "Of" : ""));
  EXPECT_TRUE(has_on("OOn"));
  EXPECT_TRUE(has_off("OOff"));
}

// The line texts against the reference's, which tries the patterns at every position.
TEST(LineTexts, AgreeWithTheReferenceOnGeneratedLines) {
  for (int k = 0; k < 3000; ++k) {
    const std::string text = testing::NoteEventGenerator(static_cast<std::uint64_t>(k) + 5).file();
    std::size_t begin = 0;
    while (begin <= text.size()) {
      std::size_t end = text.find('\n', begin);
      if (end == std::string::npos) end = text.size();
      const std::string_view line = std::string_view(text).substr(begin, end - begin);
      const NoteEventLine texts = read_note_event_line(line);
      EXPECT_EQ(note_event_tick(line), reference::tick_text(line));
      EXPECT_EQ(texts.note, reference::note_text(line));
      EXPECT_EQ(texts.channel, reference::channel_text(line));
      EXPECT_EQ(texts.velocity, reference::velocity_text(line));
      EXPECT_EQ(texts.has_on, reference::contains(line, "On"));
      EXPECT_EQ(texts.has_off, reference::contains(line, "Off"));
      begin = end + 1;
    }
  }
}

TEST(OctaveMaps, MatchTheirTableAtEveryBoundary) {
  const std::int32_t first[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  const std::int32_t second[] = {0, 1, 1, 1, 2, 3, 4, 5, 6};
  for (int band = 0; band < 9; ++band) {
    for (std::int32_t note = 12 + 12 * band; note < 24 + 12 * band; ++note) {
      EXPECT_EQ(note_octave_index(note), first[band]) << note;
      EXPECT_EQ(note_sample_octave(note), second[band]) << note;
    }
  }
  for (std::int32_t note : {0, 11, 120, 127, -1, -12, -13, 1000, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(note_octave_index(note), note);
    EXPECT_EQ(note_sample_octave(note), note);
  }
}

}  // namespace
}  // namespace podium
