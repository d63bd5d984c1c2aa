#include "melody/player_melody.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "melody/exg.h"
#include "melody/melody_error.h"
#include "melody/melody_range.h"
#include "melody/note_event_parser.h"
#include "melody/tier_pace.h"
#include "melody/whole_file.h"
#include "platform/regular_file.h"

namespace podium {
namespace {

// Parsing fills the shared melody state; a player's melody is read beside whatever is loaded,
// so the state is put back afterwards.
class KeepLoadedMelody {
 public:
  KeepLoadedMelody()
      : cif_(exg::cif),
        delta_(exg::delta),
        bpm_(exg::bpm),
        acc_(exg::acc),
        notes_(exg::midi_list) {}
  ~KeepLoadedMelody() {
    exg::cif = cif_;
    exg::delta = delta_;
    exg::bpm = bpm_;
    exg::acc = acc_;
    exg::midi_list.assign(notes_.begin(), notes_.end());
  }
  KeepLoadedMelody(const KeepLoadedMelody&) = delete;
  KeepLoadedMelody& operator=(const KeepLoadedMelody&) = delete;

 private:
  std::int32_t cif_, delta_, bpm_, acc_;
  std::vector<staff> notes_;
};

// The whole file, or why it cannot be read ("is larger than the 4 MiB limit (N bytes)", ...).
std::string read_file(const std::filesystem::path& path, std::string& content) {
  FileRead read = read_regular_file(path, kMaxMelodyFileBytes);
  if (!read.ok()) return read.problem(kMaxMelodyFileBytes);
  content = std::move(read.bytes);
  return "";
}

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool is_midi_file(const std::filesystem::path& path) {
  const std::string extension = lower(path.extension().string());
  return extension == ".mid" || extension == ".midi";
}

// The length of the UTF-8 sequence that starts at text[at], or 0 when it is not valid there.
std::size_t utf8_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned minimum = 0;
  unsigned code = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + k) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// A file name as it can be shown: invalid UTF-8 and control characters become '?'.
std::string printable(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_length(text, at);
    const auto c = static_cast<unsigned char>(text[at]);
    if (length == 0 || c < 0x20 || c == 0x7F) {
      out += '?';
      at += length == 0 ? 1 : length;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}

// One line, short enough for an entry of the list.
std::string one_line(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  text = printable(text);
  constexpr std::size_t kLongest = 90;
  if (text.size() > kLongest) {
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return text;
}

std::string problem_of(const MelodyError& error) {
  return one_line(error.line() > 0 ? "line " + std::to_string(error.line()) + ": " + error.problem()
                                   : error.problem());
}

float median(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Group k runs from starts[k] to starts[k + 1] in `notes`.
std::vector<std::size_t> group_starts(const std::vector<staff>& notes) {
  std::vector<std::size_t> starts;
  for (std::size_t k = 0; k < notes.size(); ++k)
    if (k == 0 || notes[k].start_time() != notes[k - 1].start_time()) starts.push_back(k);
  return starts;
}

std::vector<float> waits(const std::vector<staff>& notes) {
  const std::vector<std::size_t> starts = group_starts(notes);
  std::vector<float> out;
  for (std::size_t k = 1; k < starts.size(); ++k)
    out.push_back(notes[starts[k]].start_time() - notes[starts[k - 1]].start_time());
  return out;
}

// Every note joins the group of the note before when it starts less than `window` after that
// group's first note.
void join_close_starts(std::vector<staff>& notes, float window) {
  float group_start = 0;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    if (k > 0 && notes[k].start_time() - group_start < window) {
      notes[k].set_start_time(group_start);
    } else {
      group_start = notes[k].start_time();
    }
  }
}

// The three highest distinct notes of every group, highest first.
void keep_three_highest(std::vector<staff>& notes) {
  std::vector<staff> kept;
  kept.reserve(notes.size());
  for (std::size_t begin = 0; begin < notes.size();) {
    std::size_t end = begin + 1;
    while (end < notes.size() && notes[end].start_time() == notes[begin].start_time()) ++end;
    std::stable_sort(notes.begin() + static_cast<std::ptrdiff_t>(begin),
                     notes.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const staff& a, const staff& b) { return a.note() > b.note(); });
    std::size_t taken = 0;
    for (std::size_t k = begin; k < end && taken < 3; ++k) {
      if (taken > 0 && kept.back().note() == notes[k].note()) continue;
      kept.push_back(notes[k]);
      ++taken;
    }
    begin = end;
  }
  notes = std::move(kept);
}

PlayerMelody prepared(std::vector<staff> notes, std::string file_name, std::string title) {
  PlayerMelody melody;
  melody.file_name = std::move(file_name);
  melody.title = std::move(title);
  if (notes.empty()) {
    melody.problem = "it holds no notes";
    return melody;
  }
  const PlayerPace pace = prepare_player_notes(notes);
  melody.tier = pace.tier;
  melody.TEMPO = pace.TEMPO;
  melody.TEMPOxAxis = pace.TEMPOxAxis;
  melody.conductor = pace.conductor;
  melody.groups = group_starts(notes).size();
  melody.seconds =
      (notes.back().start_time() - notes.front().start_time()) * pace.TEMPOxAxis / pace.TEMPO;
  melody.notes = std::move(notes);
  return melody;
}

std::string stem_title(const std::filesystem::path& path) {
  return printable(path.stem().string());
}

}  // namespace

std::vector<staff> read_note_event_notes(std::string_view text, std::string_view name) {
  KeepLoadedMelody keep;
  std::int32_t clock = 0;
  float ratio = 0;
  parse_note_events(text, name, clock, ratio);
  return exg::midi_list;
}

PlayerPace prepare_player_notes(std::vector<staff>& notes) {
  PlayerPace pace;
  std::stable_sort(notes.begin(), notes.end(),
                   [](const staff& a, const staff& b) { return a.start_time() < b.start_time(); });
  fold_notes_into_playable_range(notes);
  const float first = notes.empty() ? 0.0f : notes.front().start_time();
  for (staff& note : notes) {
    note.set_start_time(note.start_time() - first);
    // A note without length still shows, as the shortest mark.
    if (!(note.duration() > 0)) note.set_duration(0.1f);
  }
  join_close_starts(notes, kChordWindow);

  // Slowing down only ever lengthens the waits, so the middle wait decides the tier.
  const std::vector<float> own = waits(notes);
  float slowing = 1;
  pace.tier = MelodyTier::Hard;
  if (!own.empty()) {
    const float middle = median(own);
    for (MelodyTier tier : {MelodyTier::Low, MelodyTier::Middle}) {
      if (middle >= tier_pace(tier).median_wait) {
        pace.tier = tier;
        break;
      }
    }
    // A hair more than enough, so that rounding never leaves the middle wait just short.
    const float needed = tier_pace(pace.tier).median_wait / middle;
    slowing = needed > 1.0f ? needed * 1.001f : 1.0f;
  } else {
    pace.tier = MelodyTier::Low;
  }
  // Joining a group to the one before removes a short wait and lengthens the next, so the
  // middle wait never falls below the tier's.
  join_close_starts(notes, tier_pace(pace.tier).shortest_wait / slowing);
  keep_three_highest(notes);

  pace.TEMPO = tier_strip_speed(pace.tier);
  pace.TEMPOxAxis = pace.TEMPO * slowing;
  pace.conductor = tier_conductor(pace.tier);
  return pace;
}

bool is_player_melody_file(const std::filesystem::path& path) {
  return is_midi_file(path) || lower(path.extension().string()) == ".txt";
}

PlayerMelody player_melody_from_text(std::string_view text, std::string_view file_name) {
  const std::filesystem::path name{std::string(file_name)};
  if (text.empty()) {
    PlayerMelody melody;
    melody.file_name = std::string(file_name);
    melody.title = stem_title(name);
    melody.problem = "the file is empty";
    return melody;
  }
  try {
    PlayerMelody melody =
        prepared(read_note_event_notes(text, file_name), std::string(file_name), stem_title(name));
    return melody;
  } catch (const MelodyError& error) {
    PlayerMelody melody;
    melody.file_name = std::string(file_name);
    melody.title = stem_title(name);
    melody.problem = problem_of(error);
    return melody;
  }
}

PlayerMelody load_player_melody(const std::filesystem::path& path) {
  const std::string file_name = path.filename().string();
  std::string bytes;
  std::string problem = read_file(path, bytes);
  PlayerMelody melody;
  if (problem.empty() && bytes.empty()) {
    problem = "the file is empty";
  } else if (problem.empty()) {
    if (is_midi_file(path)) {
      try {
        bytes = import_midi(bytes, file_name, MidiTracks::melody());
      } catch (const MelodyError& error) {
        problem = problem_of(error);
      }
    }
  } else {
    problem = "the file " + problem;
  }
  if (problem.empty()) {
    melody = player_melody_from_text(bytes, file_name);
  } else {
    melody.file_name = file_name;
    melody.title = stem_title(path);
    melody.problem = one_line(problem);
  }
  melody.path = path;
  return melody;
}

std::vector<PlayerMelody> list_player_melodies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  // A folder of thousands of other files is looked through only so far.
  constexpr std::size_t kMostLookedAt = 20 * kMaxPlayerMelodies;
  for (std::size_t seen = 0;
       !error && it != std::filesystem::directory_iterator() && seen < kMostLookedAt;
       it.increment(error), ++seen) {
    const std::filesystem::path& path = it->path();
    const std::string name = path.filename().string();
    if (name.empty() || name[0] == '.' || !is_player_melody_file(path)) continue;
    std::error_code kind_error;
    if (!it->is_regular_file(kind_error)) continue;
    files.push_back(path);
  }
  // Letters ordered as a player reads them, whatever their case.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    const std::string x = a.filename().string(), y = b.filename().string();
    const std::string lx = lower(x), ly = lower(y);
    return lx != ly ? lx < ly : x < y;
  });
  if (files.size() > kMaxPlayerMelodies) files.resize(kMaxPlayerMelodies);
  std::vector<PlayerMelody> melodies;
  melodies.reserve(files.size());
  for (const std::filesystem::path& path : files) melodies.push_back(load_player_melody(path));
  return melodies;
}

std::string clean_melody_stem(std::string_view wanted) {
  std::string out;
  for (std::size_t at = 0; at < wanted.size();) {
    const std::size_t length = utf8_length(wanted, at);
    if (length == 0) {
      ++at;  // not UTF-8: left out
      continue;
    }
    const char c = wanted[at];
    const bool reserved = static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
                          std::strchr("/\\:*?\"<>|", c) != nullptr;
    if (reserved || c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else if (c == '.') {
      if (!out.empty() && out.back() != '.') out += '.';
    } else {
      out.append(wanted.substr(at, length));
    }
    at += length;
  }
  const auto trim = [](std::string& text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    std::size_t lead = 0;
    while (lead < text.size() && (text[lead] == ' ' || text[lead] == '.' || text[lead] == '-'))
      ++lead;
    text.erase(0, lead);
  };
  trim(out);
  if (out.size() > kMaxMelodyStemBytes) {
    std::size_t cut = kMaxMelodyStemBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    trim(out);
  }
  return out.empty() ? "melody" : out;
}

std::string playable_melody_text(std::string bytes, const std::filesystem::path& source,
                                 const MidiTracks& tracks) {
  const std::string source_name = source.string();
  if (!is_midi_file(source) && tracks.kind == MidiTracks::Kind::Number)
    throw MelodyError(source_name, 0, "only a MIDI file has tracks to choose from");
  if (is_midi_file(source)) {
    bytes = import_midi(bytes, source_name,
                        tracks.kind == MidiTracks::Kind::All ? MidiTracks::melody() : tracks);
  }
  const PlayerMelody checked = player_melody_from_text(bytes, source.filename().string());
  if (!checked.playable()) throw MelodyError(source_name, 0, checked.problem);
  return bytes;
}

PlayerMelody add_player_melody(const std::filesystem::path& source,
                               const std::filesystem::path& folder, std::string_view title,
                               const MidiTracks& tracks) {
  std::string bytes;
  const std::string problem = read_file(source, bytes);
  if (!problem.empty()) throw MelodyError(source.string(), 0, "the file " + problem);
  if (bytes.empty()) throw MelodyError(source.string(), 0, "the file is empty");
  const std::string text = playable_melody_text(std::move(bytes), source, tracks);

  const std::string stem = clean_melody_stem(title.empty() ? source.stem().string() : title);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw MelodyError(folder.string(), 0, "the folder cannot be made: " + error.message());

  // Written beside its final name, then linked there: a file already there is never replaced,
  // and a cut-short write never shows under a melody's name.
  const std::filesystem::path temporary =
      folder / (".adding-" + std::to_string(::getpid()) + ".tmp");
  {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
      throw MelodyError(temporary.string(), 0,
                        std::string("cannot be written: ") + std::strerror(errno));
    std::size_t written = 0;
    while (written < text.size()) {
      const ssize_t put = ::write(fd, text.data() + written, text.size() - written);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) break;
      written += static_cast<std::size_t>(put);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (written != text.size() || !synced) {
      std::filesystem::remove(temporary, error);
      throw MelodyError(temporary.string(), 0, "cannot be written in full");
    }
  }
  constexpr int kMostTries = 1000;
  for (int n = 1; n <= kMostTries; ++n) {
    const std::string name = (n == 1 ? stem : stem + " " + std::to_string(n)) + ".txt";
    const std::filesystem::path target = folder / name;
    if (::link(temporary.c_str(), target.c_str()) == 0) {
      std::filesystem::remove(temporary, error);
      PlayerMelody added = player_melody_from_text(text, name);
      added.path = target;
      return added;
    }
    if (errno != EEXIST) {
      const std::string reason = std::strerror(errno);
      std::filesystem::remove(temporary, error);
      throw MelodyError(target.string(), 0, "cannot be written: " + reason);
    }
  }
  std::filesystem::remove(temporary, error);
  throw MelodyError(folder.string(), 0, "holds too many melodies named \"" + stem + "\"");
}

std::string melody_length_text(float seconds) {
  const long total = std::lround(std::max(0.0f, seconds));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%ld:%02ld", total / 60, total % 60);
  return buffer;
}

}  // namespace podium
