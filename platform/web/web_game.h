#pragma once

// The browser game: runs a runtime whose scene the caller has built on the page's canvas, with
// touch, mouse, keys and Web MIDI, Web Audio, and preferences in localStorage. Frames follow
// the browser's animation frames; a press runs a frame at once, so its sound starts without
// waiting for the next picture.

#include <functional>
#include <memory>
#include <string>

namespace podium {
class Runtime;
}

namespace podium::web {

class SoundBank;

// Where the runtime keeps its preference file in the page's memory file system.
inline constexpr const char* kPreferencesFile = "/podium/preferences";

struct WebOptions {
  // Called before every runtime frame, for example by an autoplay bot that queues pointer
  // events.
  std::function<void(Runtime&)> before_frame;
};

// The sample rate of the page's audio output (48000 unless the browser chose another).
int output_rate();

// Copies the stored preferences into kPreferencesFile; call before making the runtime.
void restore_preferences();

// The site's sounds, registered with the runtime's resource loader; make them before building
// the scene, so that everything the scene loads finds its clip.
std::unique_ptr<SoundBank> make_sound_bank(Runtime& runtime);

// Hands the page to the game and returns to the browser, which then calls the game at every
// animation frame for as long as the page is open. `owner` holds the runtime and whatever else
// the game refers to; it is kept alive with the game.
void run_web_game(Runtime& runtime, std::unique_ptr<SoundBank> sounds, WebOptions options,
                  std::shared_ptr<void> owner);

}  // namespace podium::web
