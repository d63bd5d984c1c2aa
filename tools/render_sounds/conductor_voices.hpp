#pragma once

#include <vector>

#include "tools/render_sounds/sound_job.hpp"

namespace podium::render_sounds {

// The conductor's reactions (MaestroSounds/satisfied1..3 and angry1..3), the result voices
// (MaestroSounds/win and MaestroSounds/lose) and the button tap (ui/tap), as instrument phrases.
std::vector<SoundJob> conductor_voice_jobs();

}  // namespace podium::render_sounds
