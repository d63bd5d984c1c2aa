#pragma once

#include "platform/resources.h"

namespace podium {

// Registers the templates a performance instantiates: the note mark "templates/note_mark",
// the one-shot note sound "templates/note_sound", and the conductors "Maestro1", "Maestro2"
// and "Maestro3" (a sprite named after the template, clips "MAnimStay" (default, looping),
// "MAnimTact" (looping) and "MAnimAngry" (once), at scale 45).
void register_performance_templates(Resources& resources);

inline constexpr const char* kNoteMarkTemplate = "templates/note_mark";

// A unit of height on the note strip, in canvas units: the eleven heights of the note rows fit
// the staff. A mark's own scale makes up for it, so marks keep their size.
inline constexpr float kNoteStripUnitY = 2.0f / 3.0f;
inline constexpr const char* kNoteSoundTemplate = "templates/note_sound";

}  // namespace podium
