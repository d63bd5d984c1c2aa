#include "tools/render_sounds/summary.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "tools/render_sounds/signal_shaping.hpp"

namespace podium::render_sounds {
namespace {

struct GroupFigures {
  std::size_t files = 0;
  std::size_t bytes = 0;
  float min_rms = 1e9f;
  float max_rms = 0.0f;
  float max_peak = 0.0f;
  std::size_t peak_limited = 0;
  std::size_t octave_shifted = 0;
};

}  // namespace

void print_summary(std::ostream& out, const std::vector<RenderedSound>& sounds,
                   double wall_seconds) {
  std::map<std::string, GroupFigures> groups;
  GroupFigures total;
  for (const RenderedSound& s : sounds) {
    for (GroupFigures* g : {&groups[s.group], &total}) {
      ++g->files;
      g->bytes += s.file_bytes;
      g->min_rms = std::min(g->min_rms, s.rms);
      g->max_rms = std::max(g->max_rms, s.rms);
      g->max_peak = std::max(g->max_peak, s.peak);
      g->peak_limited += s.peak_limited ? 1 : 0;
      g->octave_shifted += s.octave_shift != 0 ? 1 : 0;
    }
  }
  auto line = [&out](const std::string& name, const GroupFigures& g) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%-12s %4zu files %9zu bytes  RMS %6.1f to %6.1f dBFS  peak %6.1f dBFS"
                  "  peak-limited %zu  octave-shifted %zu\n",
                  name.c_str(), g.files, g.bytes, to_dbfs(g.min_rms), to_dbfs(g.max_rms),
                  to_dbfs(g.max_peak), g.peak_limited, g.octave_shifted);
    out << text;
  };
  for (const auto& [name, g] : groups) line(name, g);
  line("total", total);
  char text[64];
  std::snprintf(text, sizeof text, "rendered in %.2f s\n", wall_seconds);
  out << text;
}

}  // namespace podium::render_sounds
