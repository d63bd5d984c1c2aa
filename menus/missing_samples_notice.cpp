#include "menus/missing_samples_notice.h"

#include <vector>

#include "menus/chose_levels.h"
#include "menus/instrument_tables.h"
#include "performance/main_script.h"
#include "platform/runtime.h"

namespace podium {

void MissingSamplesNotice::on_frame() {
  if (!label || !game || ChoseLevels::NameInstrument == checked_) return;
  checked_ = ChoseLevels::NameInstrument;
  const auto instrument = instrument_by_name(checked_);
  if (!instrument) {
    label->set_text("");
    return;
  }
  const std::string folder(instrument->folder);
  Resources& resources = runtime().resources();
  std::vector<std::string> missing;
  std::size_t total = 0;
  for (std::int32_t octave = 0; octave <= kHighestSampleOctave; ++octave) {
    for (const std::string& note : game->notes) {
      const std::string name = note + std::to_string(octave);
      ++total;
      if (resources.kind(folder + "/" + name) != Resources::Kind::Audio) missing.push_back(name);
    }
  }
  if (missing.empty()) {
    label->set_text("");
    return;
  }
  if (logged_.insert(folder).second) {
    std::string line = "sounds: " + std::to_string(missing.size()) + " of " +
                       std::to_string(total) + " " + folder + " samples are missing:";
    for (const std::string& name : missing) line += " " + name;
    runtime().log().write(line);
  }
  label->set_text(missing.size() == total
                      ? "The " + folder + "'s sounds are missing: its notes will be silent"
                      : std::to_string(missing.size()) + " of the " + folder + "'s " +
                            std::to_string(total) +
                            " sounds are missing: some notes will be silent");
}

}  // namespace podium
