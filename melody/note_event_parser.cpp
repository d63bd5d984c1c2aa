#include "melody/note_event_parser.h"

#include <cstring>
#include <limits>
#include <string>

#include "melody/exg.h"
#include "melody/melody_error.h"

namespace podium {

namespace {

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Text shown in a message: the found digits without their trailing whitespace character.
std::string shown(std::string_view text) {
  while (!text.empty() && is_note_event_space(text.back())) text.remove_suffix(1);
  return "\"" + std::string(text) + "\"";
}

// From note text to the latest start still waiting for an end of it: open addressing, grown
// to keep at most half of the slots in use, so every look-up takes constant time on average.
class WaitingStarts {
 public:
  WaitingStarts() : slots_(64) {}

  std::size_t* find(std::string_view key) {
    Slot& slot = slot_of(key);
    return slot.used ? &slot.start : nullptr;
  }

  std::size_t& find_or_add(std::string_view key) {
    Slot* slot = &slot_of(key);
    if (!slot->used) {
      if (2 * (used_ + 1) > slots_.size()) {
        grow();
        slot = &slot_of(key);
      }
      *slot = {key, kNone, true};
      ++used_;
    }
    return slot->start;
  }

 private:
  struct Slot {
    std::string_view key;
    std::size_t start = kNone;
    bool used = false;
  };

  static std::size_t hash(std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }

  Slot& slot_of(std::string_view key) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash(key) & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (!slot.used || slot.key == key) return slot;
    }
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.used) slot_of(slot.key) = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

class Parser {
 public:
  Parser(std::string_view text, std::string_view resource, std::int32_t& clock_in_frame,
         float& ratio, NoteEventDetails* details)
      : text_(text),
        resource_(resource),
        clock_in_frame_(clock_in_frame),
        ratio_(ratio),
        details_(details) {}

  void run() {
    exg::midi_list.clear();
    if (details_ != nullptr) *details_ = {};
    read_header();
    clock_in_frame_ = exg::cif;
    const std::optional<float> ratio = note_event_ratio(clock_in_frame_, exg::bpm);
    if (!ratio) {
      fail(0, "ticks per beat (" + std::to_string(exg::cif) + ") times beats per minute (" +
                  std::to_string(exg::bpm) + ") is not positive");
    }
    ratio_ = *ratio;
    find_ends();
    make_records();
  }

 private:
  // A line that contains "On", with the end line found for it.
  struct Start {
    std::string_view line;
    std::size_t index;          // its line, from 0
    std::size_t next;           // the next start of the same note text still waiting, or kNone
    std::size_t end = kNone;    // the end line, from 0, or kNone while none is found
    std::string_view end_line;  // the text of the end line
  };

  [[noreturn]] void fail(std::size_t index, std::string problem) const {
    throw MelodyError(std::string(resource_), index + 1, std::move(problem));
  }

  void read_header() {
    static constexpr const char* kNames[4] = {"ticks per beat", "delta", "beats per minute", "acc"};
    std::int32_t* const members[4] = {&exg::cif, &exg::delta, &exg::bpm, &exg::acc};
    const std::string_view header = text_.substr(0, text_.find('\n'));
    std::size_t begin = 0;
    for (int k = 0; k < 4; ++k) {
      if (begin > header.size()) {
        fail(0, "header has " + std::to_string(k) + " fields; field " + std::to_string(k + 1) +
                    " (" + kNames[k] + ") is missing");
      }
      std::size_t end = header.find(' ', begin);
      if (end == std::string_view::npos) end = header.size();
      const std::string_view field = header.substr(begin, end - begin);
      const std::optional<std::int32_t> value = parse_note_event_int(field);
      if (!value) {
        fail(0, "header field " + std::to_string(k + 1) + " (" + kNames[k] + ") \"" +
                    std::string(field) + "\" is not an integer");
      }
      *members[k] = *value;
      begin = end + 1;
    }
  }

  // One pass over the lines: each start waits in a chain of its note text until a line ends
  // that note text; that line closes every start waiting there.
  void find_ends() {
    WaitingStarts waiting;
    std::size_t ended = 0;
    std::size_t begin = 0;
    for (std::size_t index = 0;; ++index) {
      const void* found = std::memchr(text_.data() + begin, '\n', text_.size() - begin);
      const std::size_t end =
          found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data())
                : text_.size();
      const std::string_view line = text_.substr(begin, end - begin);
      const NoteEventLine texts = read_note_event_line(line);
      const bool ends = texts.has_off || (texts.has_on && texts.velocity == "0");
      if (ends) {
        if (std::size_t* chain = waiting.find(texts.note)) {
          for (std::size_t s = *chain; s != kNone; s = starts_[s].next) {
            starts_[s].end = index;
            starts_[s].end_line = line;
            ++ended;
          }
          *chain = kNone;
        }
      }
      if (texts.has_on) {
        std::size_t& chain = waiting.find_or_add(texts.note);
        starts_.push_back({line, index, chain, kNone, {}});
        chain = starts_.size() - 1;
      }
      if (!found) break;
      begin = end + 1;
    }
    exg::midi_list.reserve(ended);
  }

  // The number in text, found in line index; a fault there when it has none. For the tick
  // count of an end line, ended_start is the line (from 1) of the start it ends.
  std::int32_t number(std::string_view text, std::size_t index, const char* what,
                      const char* pattern, std::size_t ended_start = 0) const {
    const std::optional<std::int32_t> value = parse_note_event_int(text);
    if (value) return *value;
    std::string name = what;
    if (ended_start != 0) {
      name += " of the end of the note started at line " + std::to_string(ended_start);
    }
    if (text.empty()) fail(index, "no " + name + " (" + pattern + ")");
    fail(index, name + " " + shown(text) + " is out of range");
  }

  void make_records() {
    static constexpr const char* kTick = "digits and a space at the start of the line";
    for (const Start& start : starts_) {
      const NoteEventLine texts = read_note_event_line(start.line);
      if (start.end == kNone) {
        if (details_ != nullptr && texts.velocity != "0") {
          details_->unended_starts.push_back(start.index + 1);
        }
        continue;
      }
      const std::size_t i = start.index;
      staff record;
      const std::int32_t tick = number(note_event_tick(start.line), i, "tick count", kTick);
      record.set_start_time(ratio_ * static_cast<float>(tick));
      const std::int32_t note = number(texts.note, i, "note number", "\"n=\", digits, a space");
      record.set_note(note);
      record.set_octaveid(note_octave_index(note));
      record.set_octaveid2(note_sample_octave(note));
      const std::int32_t end_tick =
          number(note_event_tick(start.end_line), start.end, "tick count", kTick, i + 1);
      // Both ticks lie in 0..INT32_MAX, so their difference fits in 32 bits.
      record.set_duration(ratio_ * static_cast<float>(end_tick - tick));
      record.set_velocity(number(texts.velocity, i, "velocity", "\"v=\" and digits"));
      record.set_channel(number(texts.channel, i, "channel number", "\"ch=\", digits, a space"));
      record.set_noteforcteatenote(note);
      exg::midi_list.push_back(record);
      if (details_ != nullptr) details_->record_lines.push_back(i + 1);
    }
  }

  std::string_view text_;
  std::string_view resource_;
  std::int32_t& clock_in_frame_;
  float& ratio_;
  NoteEventDetails* details_;
  std::vector<Start> starts_;
};

}  // namespace

std::optional<std::int32_t> parse_note_event_int(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at != end && is_note_event_space(*at)) ++at;
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  const char* const digits = at;
  // Accumulated as a magnitude, which stops growing once past 2^31 (out of range either way).
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (; at != end && is_digit(*at); ++at) {
    magnitude = magnitude * 10 + (*at - '0');
    if (magnitude > kLimit) magnitude = kLimit + 1;
  }
  if (at == digits) return std::nullopt;
  while (at != end && is_note_event_space(*at)) ++at;
  if (at != end || magnitude > (negative ? kLimit : kLimit - 1)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

NoteEventLine read_note_event_line(std::string_view line) {
  NoteEventLine texts;
  const std::size_t size = line.size();
  for (std::size_t k = 0; k < size; ++k) {
    const char c = line[k];
    if (c == 'O') {
      if (k + 1 < size && line[k + 1] == 'n') {
        texts.has_on = true;
      } else if (k + 2 < size && line[k + 1] == 'f' && line[k + 2] == 'f') {
        texts.has_off = true;
      }
      continue;
    }
    if (c != '=' || k == 0) continue;
    // Every "=" is tried in turn, so for each key the first place followed as required wins.
    std::size_t end = k + 1;
    while (end < size && is_digit(line[end])) ++end;
    if (end == k + 1) continue;
    const bool spaced = end < size && is_note_event_space(line[end]);
    const char key = line[k - 1];
    if (key == 'n' && spaced && texts.note.empty()) {
      texts.note = line.substr(k + 1, end - k);
    } else if (key == 'h' && k >= 2 && line[k - 2] == 'c' && spaced && texts.channel.empty()) {
      texts.channel = line.substr(k + 1, end - k);
    } else if (key == 'v' && texts.velocity.empty()) {
      texts.velocity = line.substr(k + 1, end - k - 1);
    }
  }
  return texts;
}

std::string_view note_event_tick(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && is_digit(line[end])) ++end;
  if (end == 0 || end == line.size() || !is_note_event_space(line[end])) return {};
  return line.substr(0, end + 1);
}

std::optional<float> note_event_ratio(std::int32_t clock_in_frame, std::int32_t bpm) {
  // The product wraps like 32-bit two's complement arithmetic.
  const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(
      static_cast<std::int64_t>(clock_in_frame) * static_cast<std::int64_t>(bpm)));
  if (product <= 0) return std::nullopt;
  const float p = static_cast<float>(product);
  return (1.0f / (p / 60000.0f)) / 1000.0f;
}

std::int32_t note_octave_index(std::int32_t note) {
  if (note < 12 || note > 119) return note;
  return note / 12 - 1;
}

std::int32_t note_sample_octave(std::int32_t note) {
  if (note < 12 || note > 119) return note;
  static constexpr std::int32_t kDigit[9] = {0, 1, 1, 1, 2, 3, 4, 5, 6};
  return kDigit[note / 12 - 1];
}

void parse_note_events(std::string_view text, std::string_view resource_name,
                       std::int32_t& clock_in_frame, float& ratio, NoteEventDetails* details) {
  Parser(text, resource_name, clock_in_frame, ratio, details).run();
}

}  // namespace podium
