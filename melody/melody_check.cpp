#include "melody/melody_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <vector>

#include "melody/exg.h"
#include "melody/melody_error.h"
#include "melody/note_event_parser.h"
#include "melody/whole_file.h"

namespace podium {
namespace {

std::string format_float(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return buffer;
}

struct Warning {
  std::size_t line;
  std::string text;
};

std::vector<Warning> playability_warnings(const NoteEventDetails& details) {
  std::vector<Warning> warnings;
  const std::vector<staff>& records = exg::midi_list;
  std::size_t same_start = 0;  // records so far in the current run of one start time
  for (std::size_t k = 0; k < records.size(); ++k) {
    const staff& record = records[k];
    const std::size_t line = details.record_lines[k];
    if (record.note() < 12 || record.note() > 119) {
      warnings.push_back({line, "note " + std::to_string(record.note()) +
                                    " is outside 12 to 119; no key can play it"});
    }
    if (k > 0 && record.start_time() < records[k - 1].start_time()) {
      warnings.push_back({line, "start time " + format_float(record.start_time()) +
                                    " s goes back before the previous note's " +
                                    format_float(records[k - 1].start_time()) + " s"});
    }
    if (record.duration() < 0.0f) {
      warnings.push_back({line, "duration " + format_float(record.duration()) +
                                    " s is negative: the end line has the smaller tick count"});
    } else if (record.duration() == 0.0f) {
      warnings.push_back({line, "duration is zero: the end line has the same tick count"});
    }
    same_start = k > 0 && record.start_time() == records[k - 1].start_time() ? same_start + 1 : 1;
    if (same_start == 4) {
      warnings.push_back({line, "more than three notes start at " +
                                    format_float(record.start_time()) +
                                    " s; a chord holds at most three"});
    }
  }
  for (std::size_t line : details.unended_starts) {
    warnings.push_back({line, "this note start finds no end line; it gives no note"});
  }
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const Warning& a, const Warning& b) { return a.line < b.line; });
  return warnings;
}

}  // namespace

int check_note_event_text(std::string_view text, std::string_view name, std::ostream& out,
                          std::ostream& err) {
  std::int32_t clock_in_frame = 0;
  float ratio = std::numeric_limits<float>::quiet_NaN();  // stays NaN until the header is read
  NoteEventDetails details;
  int status = 0;
  std::string fault;
  try {
    parse_note_events(text, name, clock_in_frame, ratio, &details);
  } catch (const MelodyError& error) {
    fault = "error: " + std::string(name) +
            (error.line() != 0 ? ":" + std::to_string(error.line()) : std::string()) + ": " +
            error.problem();
    status = 1;
  }
  if (!std::isnan(ratio)) {
    out << "header cif=" << exg::cif << " delta=" << exg::delta << " bpm=" << exg::bpm
        << " acc=" << exg::acc << " ratio=" << format_float(ratio) << '\n';
  }
  for (const staff& record : exg::midi_list) {
    out << format_float(record.start_time()) << '\t' << format_float(record.duration()) << '\t'
        << record.note() << '\t' << record.velocity() << '\t' << record.channel() << '\t'
        << record.noteforcteatenote() << '\t' << record.octaveid() << '\t' << record.octaveid2()
        << '\n';
  }
  for (const Warning& warning : playability_warnings(details)) {
    err << "warning: " << name << ':' << warning.line << ": " << warning.text << '\n';
  }
  if (status != 0) err << fault << '\n';
  return status;
}

int check_note_event_file(const std::string& path, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!read_whole_file(path, text)) {
    err << "error: " << path << ": cannot read the file\n";
    return 1;
  }
  return check_note_event_text(text, path, out, err);
}

}  // namespace podium
