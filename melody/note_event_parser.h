#pragma once

// The note-event text format and its parser, as pure functions over text: no engine needed.
//
// A note-event text is cut into lines at line feeds only (a carriage return stays at the end of
// its line). Line 0 is the header: four integers separated by single spaces (ticks per beat,
// delta, beats per minute, acc). Every line, the header included, is then scanned for note
// starts: a line that contains "On" starts a note; its end is the first later line that has the
// same note text and either contains "Off" or contains "On" with velocity text exactly "0".
// An end line is not used up; it can close several starts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "melody/staff.h"

namespace podium {

// The whitespace of the format: space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool is_note_event_space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The integer parse of the format: optional whitespace, an optional sign, one or more decimal
// digits, optional whitespace and nothing else, the value fitting in 32 bits signed.
std::optional<std::int32_t> parse_note_event_int(std::string_view text);

// What the format finds in a line; each text is empty when the line has none.
struct NoteEventLine {
  bool has_on = false;   // the line contains "On"
  bool has_off = false;  // the line contains "Off"
  // The digits after the first "n=" that is followed by digits and a whitespace character,
  // together with that whitespace character.
  std::string_view note;
  // Likewise after "ch=".
  std::string_view channel;
  // The digits after the first "v=" that is followed by at least one digit (no whitespace).
  std::string_view velocity;
};
NoteEventLine read_note_event_line(std::string_view line);

// The digits at the very start of the line together with the whitespace character after them.
std::string_view note_event_tick(std::string_view line);

// Seconds per tick for clock_in_frame ticks per beat at bpm beats per minute, in the float
// arithmetic the game uses: P = clock_in_frame * bpm wrapped to 32 bits, then
// ((1 / (P / 60000)) / 1000) in single precision. nullopt when P is not positive.
std::optional<float> note_event_ratio(std::int32_t clock_in_frame, std::int32_t bpm);

// The octave maps: notes 12 to 119 give 0..8 (octave index) and 0,1,1,1,2,3,4,5,6 (sample
// octave digit) for each twelve notes from 12; any other value is returned unchanged.
std::int32_t note_octave_index(std::int32_t note);
std::int32_t note_sample_octave(std::int32_t note);

// What a parse can tell beyond the records, for tools such as `podium melody check`.
struct NoteEventDetails {
  std::vector<std::size_t> record_lines;  // line (from 1) of the start of each record
  // Lines (from 1) that start a note with a velocity other than exactly "0" but find no end.
  std::vector<std::size_t> unended_starts;
};

// Where a parse hands its results, in the order of the start lines, for readers that want the
// records one by one instead of in the melody state.
class NoteEventReceiver {
 public:
  virtual ~NoteEventReceiver() = default;
  // Once, when the header has been read and ratio set, before any record.
  virtual void on_header() {}
  // One record; line (from 1) is its start line.
  virtual void on_record(const staff& record, std::size_t line) = 0;
  // A line (from 1) that starts a note with a velocity other than exactly "0" but finds no end.
  virtual void on_unended_start(std::size_t line) { static_cast<void>(line); }
};

// The parse itself: stores the header in exg::cif, exg::delta, exg::bpm and exg::acc (each right
// after its own parse), copies exg::cif into clock_in_frame, sets ratio, and hands every record
// to the receiver as soon as all earlier start lines are settled, so a reader needs to keep only
// the starts still waiting for an end. Leaves exg::midi_list alone. Faults as parse_note_events,
// after the receiver has had every record before the faulty start line.
void read_note_events(std::string_view text, std::string_view resource_name,
                      std::int32_t& clock_in_frame, float& ratio, NoteEventReceiver& receiver);

// Reads a note-event text into the melody state: empties exg::midi_list, stores the header in
// exg::cif, exg::delta, exg::bpm and exg::acc (each right after its own parse), copies exg::cif
// into clock_in_frame, sets ratio, and appends one record per note start that finds an end, in
// the order of the start lines. Runs in time linear in the size of the text.
//
// On a fault it throws MelodyError naming resource_name and the line, leaving what was stored
// before the fault: the header members parsed before a bad header field; clock_in_frame but not
// ratio when ticks per beat times beats per minute is not positive; the records completed before
// a start line (or its end line) whose numbers do not read as integers.
void parse_note_events(std::string_view text, std::string_view resource_name,
                       std::int32_t& clock_in_frame, float& ratio,
                       NoteEventDetails* details = nullptr);

}  // namespace podium
