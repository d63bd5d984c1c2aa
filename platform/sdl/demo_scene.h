#pragma once

// A small scene with every kind of widget the game uses, for trying the window backend by
// hand and for the rendering tests: twelve keys (A W S E D F T G Y H U J) that sound tones,
// a conductor, note marks that fade out as they are judged, bars, a slider, a rotating and a
// fading sprite, and a pause button (Escape) opening a blurred pause panel whose resume
// button takes Enter.

namespace podium {
class Runtime;
class Object;
}  // namespace podium

namespace podium::sdl {

class LatencyProbe;

struct DemoScene {
  Object* keys[12] = {};
  Object* pause_button = nullptr;
  Object* pause_panel = nullptr;
  Object* resume_button = nullptr;
  Object* conductor = nullptr;
  Object* blur = nullptr;
};

// Builds the scene into the runtime. Key presses stamp their sounds from the probe's current
// input when one is given.
DemoScene build_demo_scene(Runtime& runtime, const LatencyProbe* probe = nullptr);

}  // namespace podium::sdl
