#pragma once

// The window game: runs a runtime whose scene the caller has built, in a window, with
// mouse, touch, keyboard and MIDI input and the sound device, until the window is closed.

#include <functional>
#include <string>

#include "platform/sdl/midi_input.h"

namespace podium {
class Label;
class Object;
class Runtime;
}  // namespace podium

namespace podium::sdl {

class LatencyProbe;

// The panel the player is likely to open next from the screen shown, and a text it is likely
// to show as it opens: their pictures and that text are made ahead, so that it opens without
// making them.
struct NextScreen {
  const Object* panel = nullptr;  // none known
  const Label* label = nullptr;   // a label of the panel given its text as the panel opens
  std::string text;               // that text
};

struct SdlOptions {
  bool fullscreen = false;
  // Prints the press-to-mix, frame, draw and poll figures at exit, and the whole press to
  // speaker estimate (press to mix, the buffer, the device).
  bool latency_report = false;
  // Called before every runtime frame (about a thousand times a second), for example by an
  // autoplay bot that queues pointer events.
  std::function<void(Runtime&)> on_frame;
  // The name of the screen shown, for the worst frames of the latency report ("game" while a
  // performance is played); when empty, every frame counts to one unnamed screen.
  std::function<std::string()> screen;
  // What the screen shown is likely to open next (see NextScreen); called on quick frames.
  std::function<NextScreen()> next_screen;
  // Ends the run after this many seconds of wall time; 0 runs until the window is closed.
  double run_seconds = 0;
  // 128 frames (2.7 ms at 48 kHz): SDL keeps the size asked for, converting and queuing for a
  // device that takes another.
  int audio_buffer_frames = 128;
  std::string title = "Podium";
  // The application id the window's class is set to (see VideoSystem).
  std::string app_id;
  // MIDI keyboards: their notes press the keys of their pitch class.
  MidiOptions midi;
  // Where the figures are gathered; when empty the run keeps its own (needed only by code
  // that stamps its sounds from `current_input()` itself).
  LatencyProbe* probe = nullptr;
};

// Returns the process exit status: 0 after a normal close, 1 when no display is available
// (after saying so on standard error).
int run_sdl_game(Runtime& runtime, const SdlOptions& options);

}  // namespace podium::sdl
