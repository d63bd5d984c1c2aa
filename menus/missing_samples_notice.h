#pragma once

#include <set>
#include <string>

#include "platform/component.h"
#include "platform/label.h"
#include "platform/ref.h"

namespace podium {

class MainScript;

// On the instrument panel: while it is open, says under the instruments when the chosen one's
// samples are missing (its notes would sound nothing), and logs which ones, once per
// instrument.
class MissingSamplesNotice : public Cloneable<MissingSamplesNotice> {
 public:
  Ref<Label> label;
  Ref<MainScript> game;  // for the sample names of its keys

  void on_frame() override;
  void on_deactivate() override { checked_.clear(); }

 private:
  std::string checked_;  // the instrument the notice stands for; empty: check again
  std::set<std::string> logged_;
};

}  // namespace podium
