#pragma once

// The page's input as one stream for the runtime: every finger a pointer of its own while it
// touches, the mouse pointer 0 (the one that hovers), the window game's computer keys, the notes
// of MIDI keyboards through Web MIDI (as in the window: a note presses the key of its pitch
// class), and the page being hidden or losing focus.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "platform/midi_keyboard.h"
#include "platform/pointer_input.h"
#include "platform/shortcut_keys.h"
#include "platform/web/web_view.h"

namespace podium {
class Runtime;
}

namespace podium::web {

class WebInput {
 public:
  static constexpr int kMousePointer = 0;
  static constexpr int kFirstFingerPointer = 1 << 16;

  // `view` is where the canvas is now (kept up to date by the caller); `urgent` is called after
  // a press, a release or a focus change so the caller can run a frame at once instead of at the
  // next animation frame.
  WebInput(const WebView& view, std::function<void()> urgent);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Moves what arrived since the last call into the runtime; true when anything did.
  bool take(Runtime& runtime);

  // Called by the page's handlers (the DOM callbacks and the Web MIDI layer).
  void pointer(PointerEvent::Kind kind, int pointer, float css_x, float css_y, bool mouse);
  void finger(PointerEvent::Kind kind, long identifier, float css_x, float css_y);
  void key(char shortcut, bool down);
  // Bytes from MIDI input `source` (numbered by the page), and that input going away.
  void midi(int source, std::span<const std::uint8_t> bytes);
  void midi_closed(int source);
  void focus(bool focused);
  void visible(bool shown);

 private:
  struct Key {
    char shortcut;
    bool down;
    std::uint64_t stamp;
  };
  struct MidiChunk {
    int source;
    std::vector<std::uint8_t> bytes;
    std::uint64_t stamp;
    bool closed = false;
  };
  struct Change {
    enum class What { Focus, Pause } what;
    bool value;
  };

  const WebView& view_;
  std::function<void()> urgent_;
  std::vector<PointerEvent> pointers_;
  std::vector<Key> keys_;
  std::vector<MidiChunk> midi_;
  std::vector<Change> changes_;
  std::map<long, int> fingers_;
  int next_finger_ = kFirstFingerPointer;
  ShortcutKeys holds_;
  MidiKeyboard notes_;
  bool release_keys_ = false;
  bool hidden_ = false;
};

}  // namespace podium::web
