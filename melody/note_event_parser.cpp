#include "melody/note_event_parser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>

#include "melody/exg.h"
#include "melody/melody_error.h"
#include "platform/text_excerpt.h"

namespace podium {

namespace {

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Short texts compared without a library call.
bool same_text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) return false;
  }
  return true;
}

// Text shown in a message: the found digits without their trailing whitespace character, cut
// to a short excerpt (a line of the file may be as long as the file).
std::string shown(std::string_view text) {
  while (!text.empty() && is_note_event_space(text.back())) text.remove_suffix(1);
  return quoted_excerpt(text);
}

// From note text to the latest start still waiting for an end of it. The note texts of usual
// lines, up to three digits without a leading zero and a space ("64 "), each have a slot of
// their own by value; any other text goes to a table with open addressing, grown to keep at
// most half of its slots in use, so every look-up takes constant time on average.
class WaitingStarts {
 public:
  WaitingStarts() : slots_(64) { by_value_.fill(kNone); }

  std::size_t* find(std::string_view key) {
    if (const int value = short_value(key); value >= 0) return &by_value_[value];
    Slot& slot = slot_of(key);
    return slot.used ? &slot.start : nullptr;
  }

  std::size_t& find_or_add(std::string_view key) {
    if (const int value = short_value(key); value >= 0) return by_value_[value];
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

  // The value of a short note text, or -1 for any other text.
  static int short_value(std::string_view key) {
    const std::size_t digits = key.size() - 1;
    if (key.size() < 2 || digits > 3 || key.back() != ' ' || (key[0] == '0' && digits > 1))
      return -1;
    int value = 0;
    for (std::size_t k = 0; k < digits; ++k) {
      if (!is_digit(key[k])) return -1;
      value = value * 10 + (key[k] - '0');
    }
    return value;
  }

  static std::size_t hash(std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }

  Slot& slot_of(std::string_view key) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash(key) & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (!slot.used || same_text(slot.key, key)) return slot;
    }
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.used) slot_of(slot.key) = slot;
    }
  }

  std::array<std::size_t, 1000> by_value_;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// The numbers of a start line, read when the line is seen; a bit of `bad` is set for each one
// that does not read as an integer, so that its fault can be told when the record is due.
struct StartNumbers {
  enum Bad : std::uint8_t { kTick = 1, kNote = 2, kVelocity = 4, kChannel = 8, kEndTick = 16 };
  std::int32_t tick = 0;
  std::int32_t note = 0;
  std::int32_t velocity = 0;
  std::int32_t channel = 0;
  std::int32_t end_tick = 0;
  std::uint8_t bad = 0;
};

// The integer of a text the line reader found: digits, then at most one whitespace character,
// or nothing. Reads as parse_note_event_int does for such text, without its general cases.
std::int32_t read_int(std::string_view text, std::uint8_t& bad, std::uint8_t bit) {
  std::size_t size = text.size();
  if (size != 0 && !is_digit(text[size - 1])) --size;
  if (size == 0) {
    bad |= bit;
    return 0;
  }
  constexpr std::uint64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::uint64_t value = 0;
  if (size <= 9) {  // below the limit whatever the digits
    for (std::size_t k = 0; k < size; ++k)
      value = value * 10 + static_cast<std::uint64_t>(text[k] - '0');
    return static_cast<std::int32_t>(value);
  }
  for (std::size_t k = 0; k < size; ++k) {
    value = value * 10 + static_cast<std::uint64_t>(text[k] - '0');
    if (value > kLimit) {
      bad |= bit;
      return 0;
    }
  }
  return static_cast<std::int32_t>(value);
}

// What the usual line reader finds: the texts of the general scan, the tick text (as
// note_event_tick gives it), and the values of the tick, note, velocity and channel digits where
// they have at most nine digits (so they cannot be out of range); -1 where they have more.
struct UsualLine {
  NoteEventLine texts;
  std::string_view tick;
  std::int64_t tick_value = -1;
  std::int64_t note_value = -1;
  std::int64_t velocity_value = -1;
  std::int64_t channel_value = -1;
};

// Reads digits from `at` into `text` and `value`, with the space after them when `spaced`; the
// place after them, or nullptr when there are none (or no space).
const char* read_digits(const char* at, const char* end, std::string_view& text,
                        std::int64_t& value, bool spaced) {
  const char* const first = at;
  std::uint64_t sum = 0;  // wraps harmlessly past nine digits, where it is not used
  while (at != end && is_digit(*at)) sum = sum * 10 + static_cast<std::uint64_t>(*at++ - '0');
  const auto count = at - first;
  if (count == 0) return nullptr;
  if (spaced) {
    if (at == end || *at != ' ') return nullptr;
    ++at;
  }
  text = std::string_view(first, static_cast<std::size_t>(at - first));
  value = count <= 9 ? static_cast<std::int64_t>(sum) : -1;
  return at;
}

// Reads `expected` from `at`: the place after it, or nullptr when the text differs.
const char* read_word(const char* at, const char* end, std::string_view expected) {
  if (static_cast<std::size_t>(end - at) < expected.size() ||
      std::memcmp(at, expected.data(), expected.size()) != 0)
    return nullptr;
  return at + expected.size();
}

// The usual line, "<tick> On ch=<digits> n=<digits> v=<digits>" or the same with "Off", read
// straight through from `at`, no further than `end`: the place after its last digit, or nullptr
// where the text differs. None of it can be a line feed.
const char* read_usual_start(const char* at, const char* end, UsualLine& usual) {
  NoteEventLine& texts = usual.texts;
  at = read_digits(at, end, usual.tick, usual.tick_value, true);
  if (at == nullptr) return nullptr;
  bool on = true;
  if (const char* after_on = read_word(at, end, "On ")) {
    at = after_on;
  } else {
    at = read_word(at, end, "Off ");
    on = false;
  }
  if (at != nullptr) at = read_word(at, end, "ch=");
  if (at != nullptr) at = read_digits(at, end, texts.channel, usual.channel_value, true);
  if (at != nullptr) at = read_word(at, end, "n=");
  if (at != nullptr) at = read_digits(at, end, texts.note, usual.note_value, true);
  if (at != nullptr) at = read_word(at, end, "v=");
  if (at != nullptr) at = read_digits(at, end, texts.velocity, usual.velocity_value, false);
  if (at == nullptr) return nullptr;
  texts.has_on = on;
  texts.has_off = !on;
  return at;
}

// The usual line read whole; false for any other line, which only the general scan reads.
bool read_usual_line(std::string_view line, UsualLine& usual) {
  const char* const end = line.data() + line.size();
  return read_usual_start(line.data(), end, usual) == end;
}

// The value of digits the usual line reader read (`value` from it), or of any text the line
// reader found (`value` -1).
std::int32_t read_int(std::string_view text, std::int64_t value, std::uint8_t& bad,
                      std::uint8_t bit) {
  if (value >= 0) return static_cast<std::int32_t>(value);
  return read_int(text, bad, bit);
}

// Every "On", "Off" and "=" of the line in turn: what read_note_event_line finds in any line.
NoteEventLine scan_note_event_line(std::string_view line);

// The number of line feeds in text.
std::size_t line_feeds(std::string_view text) {
  std::size_t count = 0;
  const char* at = text.data();
  const char* const end = at + text.size();
  while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
    at = static_cast<const char*>(found) + 1;
    ++count;
  }
  return count;
}

class Parser {
 public:
  Parser(std::string_view text, std::string_view resource, std::int32_t& clock_in_frame,
         float& ratio, NoteEventReceiver& receiver)
      : text_(text),
        resource_(resource),
        clock_in_frame_(clock_in_frame),
        ratio_(ratio),
        receiver_(receiver) {}

  void run() {
    // Handed starts leave the queue once they are 1024 and half of it, so in a melody whose
    // notes end soon after they start the queue stays within twice that: reserved at once (a
    // short text reserves less, a line taking 16 bytes at least), it never regrows.
    starts_.reserve(std::min<std::size_t>(2 * kDropHanded, text_.size() / 16 + 1));
    read_header();
    clock_in_frame_ = exg::cif;
    const std::optional<float> ratio = note_event_ratio(clock_in_frame_, exg::bpm);
    if (!ratio) {
      fail(0, "ticks per beat (" + std::to_string(exg::cif) + ") times beats per minute (" +
                  std::to_string(exg::bpm) + ") is not positive");
    }
    ratio_ = *ratio;
    receiver_.on_header();
    read_lines();
  }

 private:
  // A line that contains "On", waiting until it and every earlier start are settled.
  struct Start {
    std::size_t begin;          // offset of its line in the text
    std::size_t index;          // its line, from 0
    std::size_t next;           // the next start of the same note text still waiting, or kNone
    std::size_t end = kNone;    // the end line, from 0, or kNone while none is found
    std::size_t end_begin = 0;  // offset of the end line in the text
    StartNumbers numbers;
    bool velocity_zero = false;  // its velocity text is exactly "0"
  };

  [[noreturn]] void fail(std::size_t index, std::string problem) const {
    throw MelodyError(std::string(resource_), index + 1, std::move(problem));
  }

  std::string_view line_at(std::size_t begin) const {
    const std::size_t end = text_.find('\n', begin);
    return text_.substr(begin, end == std::string_view::npos ? text_.size() - begin : end - begin);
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
        fail(0, "header field " + std::to_string(k + 1) + " (" + kNames[k] + ") " +
                    quoted_excerpt(field) + " is not an integer");
      }
      *members[k] = *value;
      begin = end + 1;
    }
  }

  Start& start(std::size_t sequence) { return starts_[sequence - first_]; }

  // One pass over the lines: each start waits in a chain of its note text until a line ends
  // that note text; that line closes every start waiting there. Settled starts at the front of
  // the queue go to the receiver at once.
  void read_lines() {
    const char* const text_end = text_.data() + text_.size();
    std::size_t begin = 0;
    for (std::size_t index = 0;; ++index) {
      // A usual line read to its end finds the line feed after it; any other line is looked
      // for and scanned.
      UsualLine usual;
      const char* after = read_usual_start(text_.data() + begin, text_end, usual);
      if (after != nullptr && after != text_end && *after != '\n') after = nullptr;
      const void* found = nullptr;
      std::size_t end = 0;
      if (after != nullptr) {
        end = static_cast<std::size_t>(after - text_.data());
        found = after != text_end ? after : nullptr;
      } else {
        found = std::memchr(text_.data() + begin, '\n', text_.size() - begin);
        end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data())
                    : text_.size();
        const std::string_view line = text_.substr(begin, end - begin);
        usual = UsualLine{};
        usual.texts = scan_note_event_line(line);
        usual.tick = note_event_tick(line);
      }
      const NoteEventLine& texts = usual.texts;
      const bool ends = texts.has_off || (texts.has_on && texts.velocity == "0");
      if (ends) {
        if (std::size_t* chain = waiting_.find(texts.note); chain != nullptr && *chain != kNone) {
          std::uint8_t bad = 0;
          const std::int32_t end_tick =
              read_int(usual.tick, usual.tick_value, bad, StartNumbers::kEndTick);
          for (std::size_t s = *chain; s != kNone;) {
            Start& waiting = start(s);
            waiting.end = index;
            waiting.end_begin = begin;
            waiting.numbers.end_tick = end_tick;
            waiting.numbers.bad |= bad;
            s = waiting.next;
          }
          *chain = kNone;
          hand_over_settled();
        }
      }
      if (texts.has_on) {
        std::size_t& chain = waiting_.find_or_add(texts.note);
        Start& added = starts_.emplace_back(Start{begin, index, chain, kNone, 0, {}, false});
        StartNumbers& numbers = added.numbers;
        numbers.tick = read_int(usual.tick, usual.tick_value, numbers.bad, StartNumbers::kTick);
        numbers.note = read_int(texts.note, usual.note_value, numbers.bad, StartNumbers::kNote);
        numbers.velocity =
            read_int(texts.velocity, usual.velocity_value, numbers.bad, StartNumbers::kVelocity);
        numbers.channel =
            read_int(texts.channel, usual.channel_value, numbers.bad, StartNumbers::kChannel);
        added.velocity_zero = texts.velocity == "0";
        chain = first_ + starts_.size() - 1;
      }
      if (!found) break;
      begin = end + 1;
    }
    while (handed_ < starts_.size()) record(starts_[handed_++]);
  }

  // Hands the settled starts at the front of the queue to the receiver, up to the first one
  // still waiting; drops handed starts once they fill half the queue, so the upkeep stays
  // linear however long a start waits.
  void hand_over_settled() {
    while (handed_ < starts_.size() && starts_[handed_].end != kNone) record(starts_[handed_++]);
    if (handed_ >= kDropHanded && 2 * handed_ >= starts_.size()) {
      starts_.erase(starts_.begin(), starts_.begin() + static_cast<std::ptrdiff_t>(handed_));
      first_ += handed_;
      handed_ = 0;
    }
  }

  // The fault of a number that does not read, found in line index. For the tick count of an end
  // line, ended_start is the line (from 1) of the start it ends.
  [[noreturn]] void number_fault(std::string_view text, std::size_t index, const char* what,
                                 const char* pattern, std::size_t ended_start = 0) const {
    std::string name = what;
    if (ended_start != 0) {
      name += " of the end of the note started at line " + std::to_string(ended_start);
    }
    if (text.empty()) fail(index, "no " + name + " (" + pattern + ")");
    fail(index, name + " " + shown(text) + " is out of range");
  }

  // Tells the first fault of a start, in the order its numbers are needed.
  [[noreturn]] void start_fault(const Start& start) const {
    static constexpr const char* kTick = "digits and a space at the start of the line";
    const std::size_t i = start.index;
    const std::string_view line = line_at(start.begin);
    const NoteEventLine texts = read_note_event_line(line);
    const std::uint8_t bad = start.numbers.bad;
    if (bad & StartNumbers::kTick) number_fault(note_event_tick(line), i, "tick count", kTick);
    if (bad & StartNumbers::kNote)
      number_fault(texts.note, i, "note number", "\"n=\", digits, a space");
    if (bad & StartNumbers::kEndTick) {
      number_fault(note_event_tick(line_at(start.end_begin)), start.end, "tick count", kTick,
                   i + 1);
    }
    if (bad & StartNumbers::kVelocity)
      number_fault(texts.velocity, i, "velocity", "\"v=\" and digits");
    number_fault(texts.channel, i, "channel number", "\"ch=\", digits, a space");
  }

  void record(const Start& start) {
    if (start.end == kNone) {
      if (!start.velocity_zero) receiver_.on_unended_start(start.index + 1);
      return;
    }
    if (start.numbers.bad != 0) start_fault(start);
    const StartNumbers& numbers = start.numbers;
    staff record;
    record.set_start_time(ratio_ * static_cast<float>(numbers.tick));
    record.set_note(numbers.note);
    record.set_octaveid(note_octave_index(numbers.note));
    record.set_octaveid2(note_sample_octave(numbers.note));
    // Both ticks lie in 0..INT32_MAX, so their difference fits in 32 bits.
    record.set_duration(ratio_ * static_cast<float>(numbers.end_tick - numbers.tick));
    record.set_velocity(numbers.velocity);
    record.set_channel(numbers.channel);
    record.set_noteforcteatenote(numbers.note);
    receiver_.on_record(record, start.index + 1);
  }

  static constexpr std::size_t kDropHanded = 1024;

  std::string_view text_;
  std::string_view resource_;
  std::int32_t& clock_in_frame_;
  float& ratio_;
  NoteEventReceiver& receiver_;
  WaitingStarts waiting_;
  std::vector<Start> starts_;  // the queue: starts not yet handed over, in line order
  std::size_t first_ = 0;      // the number of starts dropped before starts_[0]
  std::size_t handed_ = 0;     // starts at the front of the queue already handed over
};

// Fills the melody state and, when asked, the details.
class MelodyStateReceiver : public NoteEventReceiver {
 public:
  explicit MelodyStateReceiver(NoteEventDetails* details) : details_(details) {}

  void on_record(const staff& record, std::size_t line) override {
    exg::midi_list.push_back(record);
    if (details_ != nullptr) details_->record_lines.push_back(line);
  }
  void on_unended_start(std::size_t line) override {
    if (details_ != nullptr) details_->unended_starts.push_back(line);
  }

 private:
  NoteEventDetails* details_;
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
  UsualLine usual;
  if (read_usual_line(line, usual)) return usual.texts;
  return scan_note_event_line(line);
}

namespace {

NoteEventLine scan_note_event_line(std::string_view line) {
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

}  // namespace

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

void read_note_events(std::string_view text, std::string_view resource_name,
                      std::int32_t& clock_in_frame, float& ratio, NoteEventReceiver& receiver) {
  Parser(text, resource_name, clock_in_frame, ratio, receiver).run();
}

void parse_note_events(std::string_view text, std::string_view resource_name,
                       std::int32_t& clock_in_frame, float& ratio, NoteEventDetails* details) {
  exg::midi_list.clear();
  if (details != nullptr) *details = {};
  // About two lines per note in a melody; a rough reservation saves most regrowing.
  exg::midi_list.reserve(line_feeds(text) / 2);
  MelodyStateReceiver receiver(details);
  read_note_events(text, resource_name, clock_in_frame, ratio, receiver);
}

}  // namespace podium
