#include "menus/maestro_volume_sound.h"

#include "core/preference_keys.h"
#include "platform/runtime.h"

namespace podium {

void MaestroVolumeSound::on_start() {
  object().component<AudioSource>().set_volume(
      runtime().preferences().get_float(prefs::kSoundVolume));
}

}  // namespace podium
