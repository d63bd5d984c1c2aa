#include "tests/support/reference_scan.h"

#include <string>

namespace podium::reference {
namespace {

bool digit(char c) {
  return c >= '0' && c <= '9';
}
bool space(char c) {
  return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos;
}

// The texts between line feeds, empty ones included.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    if (k == text.size() || text[k] == at) {
      parts.push_back(text.substr(begin, k - begin));
      begin = k + 1;
    }
  }
  return parts;
}

// "(?<=KEY)(\d+)\s" or, without the space, "(?<=KEY)(\d+)": try every position in turn.
std::string_view after_key(std::string_view line, std::string_view key, bool space_after) {
  for (std::size_t p = key.size(); p <= line.size(); ++p) {
    if (line.substr(p - key.size(), key.size()) != key) continue;
    std::size_t q = p;
    while (q < line.size() && digit(line[q])) ++q;
    if (q == p) continue;
    if (!space_after) return line.substr(p, q - p);
    if (q < line.size() && space(line[q])) return line.substr(p, q - p + 1);
  }
  return {};
}

struct Fault {
  std::size_t line;
};

std::int32_t number_or_fault(std::string_view text, std::size_t line) {
  const std::optional<std::int32_t> value = parse_int(text);
  if (!value) throw Fault{line};
  return *value;
}

}  // namespace

std::string_view tick_text(std::string_view line) {
  std::size_t q = 0;
  while (q < line.size() && digit(line[q])) ++q;
  if (q > 0 && q < line.size() && space(line[q])) return line.substr(0, q + 1);
  return {};
}
std::string_view note_text(std::string_view line) {
  return after_key(line, "n=", true);
}
std::string_view channel_text(std::string_view line) {
  return after_key(line, "ch=", true);
}
std::string_view velocity_text(std::string_view line) {
  return after_key(line, "v=", false);
}
bool contains(std::string_view line, std::string_view word) {
  for (std::size_t p = 0; p + word.size() <= line.size(); ++p) {
    if (line.substr(p, word.size()) == word) return true;
  }
  return false;
}

std::optional<std::int32_t> parse_int(std::string_view text) {
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!digit(c)) return std::nullopt;
  }
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  if (text.size() > 10) return std::nullopt;
  std::int64_t value = std::stoll(std::string(text));
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

State parse(std::string_view text, State state) {
  state.midi_list.clear();
  state.fault_line = 0;
  try {
    const std::vector<std::string_view> lines = split(text, '\n');
    const std::vector<std::string_view> header = split(lines[0], ' ');
    std::int32_t* members[4] = {&state.cif, &state.delta, &state.bpm, &state.acc};
    for (std::size_t k = 0; k < 4; ++k) {
      if (k >= header.size()) throw Fault{1};
      *members[k] = number_or_fault(header[k], 1);
    }
    state.clock_in_frame = state.cif;
    // The 32-bit product, wrapped; then single-precision steps in order.
    const std::int64_t wide = std::int64_t{state.clock_in_frame} * std::int64_t{state.bpm};
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide & 0xFFFFFFFF));
    if (product <= 0) throw Fault{1};
    float p = static_cast<float>(product);
    float step = p / 60000.0f;
    step = 1.0f / step;
    state.ratio = step / 1000.0f;

    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!contains(lines[i], "On")) continue;
      std::size_t end = 0;
      bool found = false;
      for (std::size_t j = i + 1; j < lines.size() && !found; ++j) {
        if (contains(lines[j], "Off") && note_text(lines[j]) == note_text(lines[i])) {
          found = true;  // rule a
        } else if (contains(lines[j], "On") && note_text(lines[j]) == note_text(lines[i]) &&
                   velocity_text(lines[j]) == "0") {
          found = true;  // rule b
        }
        if (found) end = j;
      }
      if (!found) continue;
      staff record;
      const std::int32_t start_tick = number_or_fault(tick_text(lines[i]), i + 1);
      record.set_start_time(state.ratio * static_cast<float>(start_tick));
      const std::int32_t note = number_or_fault(note_text(lines[i]), i + 1);
      record.set_note(note);
      record.set_octaveid(note >= 12 && note <= 119 ? (note - 12) / 12 : note);
      static const std::int32_t kSample[9] = {0, 1, 1, 1, 2, 3, 4, 5, 6};
      record.set_octaveid2(note >= 12 && note <= 119 ? kSample[(note - 12) / 12] : note);
      const std::int32_t end_tick = number_or_fault(tick_text(lines[end]), end + 1);
      record.set_duration(state.ratio * static_cast<float>(end_tick - start_tick));
      record.set_velocity(number_or_fault(velocity_text(lines[i]), i + 1));
      record.set_channel(number_or_fault(channel_text(lines[i]), i + 1));
      record.set_noteforcteatenote(number_or_fault(note_text(lines[i]), i + 1));
      state.midi_list.push_back(record);
    }
  } catch (const Fault& fault) {
    state.fault_line = fault.line;
  }
  return state;
}

}  // namespace podium::reference
