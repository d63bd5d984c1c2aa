#pragma once

#include <vector>

#include "platform/audio_source.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace podium {

// On an object whose audio source speaks for the conductor: when it starts, the source takes
// the stored sound volume.
class MaestroVolumeSound : public Cloneable<MaestroVolumeSound> {
 public:
  // The conductor's reaction sources, listed with the scene; nothing reads them.
  std::vector<Ref<AudioSource>> SoundsReaction;

  void on_start() override;
};

}  // namespace podium
