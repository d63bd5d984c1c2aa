#include "performance/main_script.h"

#include "melody/exg.h"

namespace podium {

MainScript::MainScript() {
  notes = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
  TEMPO = 150;
  TEMPOxAxis = 440;
  startDelay = 0.5f;
  timeamt2 = 2;
  timemelody = 0.0075f;
}

MainScript::Group MainScript::CurrentGroup() const {
  const auto& list = exg::midi_list;
  const auto n = static_cast<std::int32_t>(list.size());
  auto st = [&](std::int32_t k) { return list.at(static_cast<std::size_t>(k)).start_time(); };
  Group g;
  if (i == n - 1 || st(i + 1) != st(i)) {
    g.size = 1;
  } else if (i + 2 < n && st(i + 2) == st(i)) {
    g.size = 3;
  } else {
    g.size = 2;
  }
  g.last = i + g.size == n;
  return g;
}

}  // namespace podium
