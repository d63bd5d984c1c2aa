#include "melody/midi_import.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "melody/melody_error.h"
#include "melody/whole_file.h"

namespace podium {
namespace {

constexpr std::uint32_t kDefaultTempo = 500000;  // microseconds per beat: 120 beats per minute
constexpr double kGridProduct = 240000.0;        // ticks per beat times bpm for a 0.25 ms tick

std::string hex(unsigned value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[(value >> 4) & 15] + kDigits[value & 15];
}

// Reads big-endian values and variable-length quantities from a range of bytes, refusing to
// read past its end.
class ByteReader {
 public:
  ByteReader(std::string_view bytes, std::string_view name, std::size_t base, std::string what)
      : bytes_(bytes), name_(name), base_(base), what_(std::move(what)) {}

  bool at_end() const { return at_ == bytes_.size(); }
  std::size_t offset() const { return base_ + at_; }

  std::uint8_t peek() {
    need(1);
    return static_cast<std::uint8_t>(bytes_[at_]);
  }
  std::uint8_t byte() {
    const std::uint8_t value = peek();
    ++at_;
    return value;
  }
  std::uint32_t big_endian(int count) {
    need(static_cast<std::size_t>(count));
    std::uint32_t value = 0;
    for (int k = 0; k < count; ++k) value = (value << 8) | byte();
    return value;
  }
  std::uint32_t quantity() {
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
      const std::uint8_t part = byte();
      value = (value << 7) | (part & 0x7F);
      if ((part & 0x80) == 0) return value;
    }
    fail("a variable-length quantity runs over four bytes");
  }
  std::string_view take(std::size_t count) {
    need(count);
    const std::string_view part = bytes_.substr(at_, count);
    at_ += count;
    return part;
  }

  [[noreturn]] void fail(const std::string& problem) const {
    throw MelodyError(std::string(name_), 0,
                      what_ + " at byte " + std::to_string(offset()) + ": " + problem);
  }

 private:
  void need(std::size_t count) const {
    if (bytes_.size() - at_ < count) fail("the file is truncated");
  }

  std::string_view bytes_;
  std::string_view name_;
  std::size_t base_;
  std::string what_;
  std::size_t at_ = 0;
};

struct TempoChange {
  std::uint64_t tick;
  std::uint32_t tempo;  // microseconds per beat
};

struct MidiNote {
  std::uint64_t start;  // MIDI ticks
  std::uint64_t end;
  int channel;  // 0 to 15
  int note;
  int velocity;
};

struct TrackContent {
  std::vector<MidiNote> notes;
  std::vector<TempoChange> tempos;
  int beats_per_bar = 0;  // first time signature's numerator, 0 when none
};

TrackContent read_track(ByteReader& in) {
  TrackContent content;
  std::map<int, std::deque<MidiNote>> sounding;  // channel * 128 + note -> notes in start order
  std::uint64_t tick = 0;
  std::uint8_t running = 0;
  while (!in.at_end()) {
    tick += in.quantity();
    std::uint8_t status = in.peek();
    if (status & 0x80) {
      if (status > 0xF0 && status != 0xF7 && status != 0xFF) {
        in.fail("status byte " + hex(status) + " cannot stand in a MIDI file");
      }
      in.byte();
    } else if (running == 0) {
      in.fail("data byte " + hex(status) + " with no status before it");
    } else {
      status = running;
    }
    // Meta and system-exclusive events leave the running status as it was, so files that
    // rely on it across them still read.
    if (status == 0xFF) {
      const std::uint8_t type = in.byte();
      const std::string_view data = in.take(in.quantity());
      if (type == 0x2F) break;  // end of track
      if (type == 0x51) {
        if (data.size() != 3)
          in.fail("a tempo event holds " + std::to_string(data.size()) + " bytes, not 3");
        std::uint32_t tempo = 0;
        for (char c : data) tempo = (tempo << 8) | static_cast<std::uint8_t>(c);
        if (tempo == 0) in.fail("a tempo event gives 0 microseconds per beat");
        content.tempos.push_back({tick, tempo});
      } else if (type == 0x58 && !data.empty() && content.beats_per_bar == 0) {
        content.beats_per_bar = static_cast<std::uint8_t>(data[0]);
      }
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      in.take(in.quantity());
      continue;
    }
    running = status;
    const int kind = status & 0xF0;
    const int channel = status & 0x0F;
    const int count = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
    int data[2] = {0, 0};
    for (int k = 0; k < count; ++k) {
      const std::uint8_t value = in.byte();
      if (value & 0x80) in.fail("data byte " + hex(value) + " has its top bit set");
      data[k] = value;
    }
    const bool starts = kind == 0x90 && data[1] > 0;
    const bool ends = kind == 0x80 || (kind == 0x90 && data[1] == 0);
    if (starts) {
      sounding[channel * 128 + data[0]].push_back({tick, tick, channel, data[0], data[1]});
    } else if (ends) {
      const auto found = sounding.find(channel * 128 + data[0]);
      if (found != sounding.end() && !found->second.empty()) {
        MidiNote note = found->second.front();
        found->second.pop_front();
        note.end = tick;
        content.notes.push_back(note);
      }
    }
  }
  for (auto& [key, notes] : sounding) {
    for (MidiNote note : notes) {
      note.end = tick;
      content.notes.push_back(note);
    }
  }
  return content;
}

// Seconds from the start of the file at every tick, through the tempo map.
class TimeMap {
 public:
  // Per-beat timing: division ticks per beat, tempo changes in any order.
  TimeMap(std::uint32_t division, std::vector<TempoChange> tempos) : per_beat_(division) {
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    segments_.push_back({0, 0.0, kDefaultTempo});
    for (const TempoChange& change : tempos) {
      Segment& last = segments_.back();
      if (change.tick == last.tick) {
        last.tempo = change.tempo;
      } else {
        segments_.push_back({change.tick, seconds(change.tick), change.tempo});
      }
    }
  }
  // Frame timing: a fixed number of seconds per tick.
  explicit TimeMap(double seconds_per_tick) : per_tick_(seconds_per_tick) {}

  double seconds(std::uint64_t tick) const {
    if (per_beat_ == 0) return per_tick_ * static_cast<double>(tick);
    auto after = std::upper_bound(segments_.begin(), segments_.end(), tick,
                                  [](std::uint64_t t, const Segment& s) { return t < s.tick; });
    const Segment& segment = *(after - 1);
    return segment.seconds + static_cast<double>(tick - segment.tick) *
                                 static_cast<double>(segment.tempo) / 1e6 /
                                 static_cast<double>(per_beat_);
  }
  std::uint32_t first_tempo() const {
    return segments_.empty() ? kDefaultTempo : segments_.front().tempo;
  }

 private:
  struct Segment {
    std::uint64_t tick;
    double seconds;
    std::uint32_t tempo;
  };
  std::uint32_t per_beat_ = 0;
  double per_tick_ = 0.0;
  std::vector<Segment> segments_;
};

struct GridNote {
  std::int64_t start;
  std::int64_t end;
  int channel;
  int note;
  int velocity;
};

}  // namespace

namespace {

constexpr int kDrumChannel = 9;  // MIDI channel 10

std::size_t tuned_notes(const TrackContent& track) {
  return static_cast<std::size_t>(
      std::count_if(track.notes.begin(), track.notes.end(),
                    [](const MidiNote& note) { return note.channel != kDrumChannel; }));
}

// The notes the import takes from the tracks read.
std::vector<MidiNote> chosen_notes(const std::vector<TrackContent>& tracks,
                                   const MidiTracks& choice, std::string_view name) {
  std::vector<MidiNote> notes;
  switch (choice.kind) {
    case MidiTracks::Kind::All:
      for (const TrackContent& track : tracks)
        notes.insert(notes.end(), track.notes.begin(), track.notes.end());
      break;
    case MidiTracks::Kind::Number:
      if (choice.number < 1 || static_cast<std::size_t>(choice.number) > tracks.size()) {
        throw MelodyError(std::string(name), 0,
                          "there is no track " + std::to_string(choice.number) + " (the file has " +
                              std::to_string(tracks.size()) + ")");
      }
      notes = tracks[static_cast<std::size_t>(choice.number - 1)].notes;
      break;
    case MidiTracks::Kind::Melody: {
      std::size_t best = 0, most = 0;
      for (std::size_t k = 0; k < tracks.size(); ++k) {
        const std::size_t count = tuned_notes(tracks[k]);
        if (count > most) {
          most = count;
          best = k;
        }
      }
      if (most == 0) throw MelodyError(std::string(name), 0, "no track holds notes off the drums");
      for (const MidiNote& note : tracks[best].notes)
        if (note.channel != kDrumChannel) notes.push_back(note);
      break;
    }
  }
  return notes;
}

}  // namespace

std::string import_midi(std::string_view bytes, std::string_view name, const MidiTracks& choice) {
  ByteReader file(bytes, name, 0, "MIDI header");
  if (file.take(4) != "MThd") file.fail("the file does not start with \"MThd\"");
  const std::uint32_t header_length = file.big_endian(4);
  if (header_length < 6) file.fail("the header chunk is shorter than 6 bytes");
  const std::uint32_t format = file.big_endian(2);
  const std::uint32_t track_count = file.big_endian(2);
  const std::uint32_t division = file.big_endian(2);
  file.take(header_length - 6);
  if (format > 1) {
    file.fail("format " + std::to_string(format) + " is not supported (only 0 and 1)");
  }
  if (division == 0) file.fail("the division is 0 ticks per beat");

  std::vector<TrackContent> contents;
  std::vector<TempoChange> tempos;
  int beats_per_bar = 0;
  std::uint32_t tracks_read = 0;
  while (tracks_read < track_count) {
    if (file.at_end()) {
      file.fail("the header announces " + std::to_string(track_count) +
                " tracks but the file ends after " + std::to_string(tracks_read));
    }
    const std::string_view id = file.take(4);
    const std::uint32_t length = file.big_endian(4);
    const std::size_t base = file.offset();
    const std::string_view chunk = file.take(length);
    if (id != "MTrk") continue;  // chunks of other kinds are skipped
    ByteReader track(chunk, name, base, "track " + std::to_string(tracks_read + 1));
    TrackContent content = read_track(track);
    tempos.insert(tempos.end(), content.tempos.begin(), content.tempos.end());
    if (beats_per_bar == 0) beats_per_bar = content.beats_per_bar;
    contents.push_back(std::move(content));
    ++tracks_read;
  }
  const std::vector<MidiNote> notes = chosen_notes(contents, choice, name);

  // The grid: beats per minute from the starting tempo, ticks per beat fine enough.
  std::int64_t bpm = 120;
  std::int64_t per_beat = 0;
  TimeMap time(1.0);
  if (division & 0x8000) {
    const int frames = -static_cast<int>(static_cast<std::int8_t>(division >> 8));
    const int per_frame = static_cast<int>(division & 0xFF);
    if (frames <= 0 || per_frame == 0) file.fail("the frame timing of the division is invalid");
    const double fps = frames == 29 ? 30000.0 / 1001.0 : static_cast<double>(frames);
    time = TimeMap(1.0 / (fps * per_frame));
    per_beat = static_cast<std::int64_t>(std::ceil(kGridProduct / static_cast<double>(bpm)));
  } else {
    time = TimeMap(division, tempos);
    bpm = std::clamp<std::int64_t>(std::llround(60e6 / time.first_tempo()), 1, 60000);
    const std::int64_t multiple =
        static_cast<std::int64_t>(std::ceil(kGridProduct / static_cast<double>(division * bpm)));
    per_beat = division * std::max<std::int64_t>(multiple, 1);
    if (per_beat * bpm > 10 * static_cast<std::int64_t>(kGridProduct)) {
      per_beat = static_cast<std::int64_t>(std::ceil(kGridProduct / static_cast<double>(bpm)));
    }
  }
  const double seconds_per_tick = 60.0 / static_cast<double>(per_beat * bpm);

  std::vector<GridNote> grid;
  grid.reserve(notes.size());
  for (const MidiNote& note : notes) {
    const double start = std::round(time.seconds(note.start) / seconds_per_tick);
    const double end = std::round(time.seconds(note.end) / seconds_per_tick);
    if (end >= 2147483647.0) {
      throw MelodyError(std::string(name), 0,
                        "the melody is too long for the note-event format's tick counts");
    }
    const auto start_tick = static_cast<std::int64_t>(start);
    grid.push_back({start_tick, std::max(static_cast<std::int64_t>(end), start_tick + 1),
                    note.channel, note.note, note.velocity});
  }
  std::stable_sort(grid.begin(), grid.end(),
                   [](const GridNote& a, const GridNote& b) { return a.start < b.start; });
  // Notes of one number must not overlap: the later start cuts the earlier note short.
  std::vector<GridNote> kept;
  kept.reserve(grid.size());
  int latest[128];
  std::fill(std::begin(latest), std::end(latest), -1);
  for (const GridNote& note : grid) {
    int& previous = latest[note.note];
    if (previous >= 0 && kept[static_cast<std::size_t>(previous)].start == note.start) {
      GridNote& same = kept[static_cast<std::size_t>(previous)];
      same.end = std::max(same.end, note.end);
      continue;
    }
    if (previous >= 0) {
      GridNote& earlier = kept[static_cast<std::size_t>(previous)];
      earlier.end = std::min(earlier.end, note.start);
    }
    previous = static_cast<int>(kept.size());
    kept.push_back(note);
  }

  struct Event {
    std::int64_t tick;
    bool start;
    std::size_t note;
  };
  std::vector<Event> events;
  events.reserve(2 * kept.size());
  for (std::size_t k = 0; k < kept.size(); ++k) {
    events.push_back({kept[k].start, true, k});
    events.push_back({kept[k].end, false, k});
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    return !a.start && b.start;  // on one tick, ends come before starts
  });

  std::string text = std::to_string(per_beat) + " 1 " + std::to_string(bpm) + " " +
                     std::to_string(beats_per_bar > 0 ? beats_per_bar : 4) + "\n";
  for (const Event& event : events) {
    const GridNote& note = kept[event.note];
    text += std::to_string(event.tick) + (event.start ? " On" : " Off") +
            " ch=" + std::to_string(note.channel + 1) + " n=" + std::to_string(note.note) +
            " v=" + std::to_string(event.start ? note.velocity : 0) + "\n";
  }
  return text;
}

void import_midi_file(const std::string& path, std::ostream& out) {
  std::string bytes;
  std::string problem;
  if (!read_whole_file(path, bytes, problem)) throw MelodyError(path, 0, problem);
  out << import_midi(bytes, path);
}

}  // namespace podium
