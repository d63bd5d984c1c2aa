#include "platform/web/web_input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/runtime.h"
#include "platform/web/dom_keys.h"

// Web MIDI, where the browser offers it: the page's layer hands over each input's bytes.
// clang-format off
EM_JS(void, podium_js_listen_midi, (podium::web::WebInput* input), {
  Podium.listenMidi((source, data) => {
    const at = _malloc(data.length);
    HEAPU8.set(data, at);
    Module._podium_web_midi(input, source, at, data.length);
    _free(at);
  }, (source) => Module._podium_web_midi_closed(input, source));
});
// A phone held upright hides the game behind a note asking to turn it.
EM_JS(void, podium_js_watch_upright, (podium::web::WebInput* input), {
  Podium.watchUpright((upright) => Module._podium_web_upright(input, upright ? 1 : 0));
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void podium_web_midi(podium::web::WebInput* input, int source,
                                                     const std::uint8_t* bytes, int length) {
  if (bytes && length > 0)
    input->midi(source, std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(length)));
}

extern "C" EMSCRIPTEN_KEEPALIVE void podium_web_midi_closed(podium::web::WebInput* input,
                                                            int source) {
  input->midi_closed(source);
}

// The game behind the note is as good as out of sight: it takes it as a focus loss.
extern "C" EMSCRIPTEN_KEEPALIVE void podium_web_upright(podium::web::WebInput* input, int upright) {
  input->focus(upright == 0);
}

namespace podium::web {

namespace {

constexpr const char* kCanvas = "#canvas";
// Where the mouse is said to be once it has left the canvas: far off it.
constexpr float kOutside = -100000;

std::uint64_t now_stamp() {
  return static_cast<std::uint64_t>(emscripten_get_now() * 1e6);
}

WebInput& input_of(void* user) {
  return *static_cast<WebInput*>(user);
}

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* event, void* user) {
  using Kind = PointerEvent::Kind;
  const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::Down
                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::Move
                                                         : Kind::Up;
  for (int k = 0; k < event->numTouches; ++k) {
    const EmscriptenTouchPoint& t = event->touches[k];
    if (!t.isChanged) continue;
    input_of(user).finger(kind, t.identifier, static_cast<float>(t.targetX),
                          static_cast<float>(t.targetY));
  }
  return EM_TRUE;  // no scrolling, zooming or mouse events made from the touch
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* user) {
  using Kind = PointerEvent::Kind;
  const auto x = static_cast<float>(event->targetX);
  const auto y = static_cast<float>(event->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (event->button != 0) return EM_FALSE;
      input_of(user).pointer(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::Down : Kind::Up,
                             WebInput::kMousePointer, x, y, true);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      input_of(user).pointer(Kind::Move, WebInput::kMousePointer, x, y, true);
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      input_of(user).pointer(Kind::Move, WebInput::kMousePointer, kOutside, kOutside, true);
      return EM_FALSE;
    default:
      return EM_FALSE;
  }
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void* user) {
  if (event->ctrlKey || event->metaKey || event->altKey) return EM_FALSE;
  const char shortcut = shortcut_of_key(event->key);
  if (shortcut == 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN && event->repeat) return EM_TRUE;
  input_of(user).key(shortcut, type == EMSCRIPTEN_EVENT_KEYDOWN);
  return EM_TRUE;
}

EM_BOOL on_focus(int type, const EmscriptenFocusEvent*, void* user) {
  input_of(user).focus(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
  input_of(user).visible(!event->hidden);
  return EM_FALSE;
}

}  // namespace

WebInput::WebInput(const WebView& view, std::function<void()> urgent)
    : view_(view), urgent_(std::move(urgent)) {
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, on_touch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, on_touch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, on_touch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, on_touch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, on_mouse);
  emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, on_mouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, on_mouse);
  emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, on_mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_key);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_focus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, on_focus);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, on_visibility);
  podium_js_listen_midi(this);
  podium_js_watch_upright(this);
}

WebInput::~WebInput() {
  emscripten_html5_remove_all_event_listeners();
}

void WebInput::pointer(PointerEvent::Kind kind, int pointer, float css_x, float css_y, bool mouse) {
  const Vec2 p = css_x == kOutside ? Vec2{kOutside, kOutside} : view_.canvas_from_css(css_x, css_y);
  pointers_.push_back({kind, pointer, p, mouse, now_stamp()});
  // A release is a click: run at once, still inside the browser's gesture, what it starts may
  // need one (a file chooser, the sound).
  if (kind != PointerEvent::Kind::Move) urgent_();
}

void WebInput::finger(PointerEvent::Kind kind, long identifier, float css_x, float css_y) {
  int id = 0;
  if (kind == PointerEvent::Kind::Down) {
    if (fingers_.contains(identifier)) return;
    id = next_finger_++;
    if (next_finger_ == kFirstFingerPointer * 2) next_finger_ = kFirstFingerPointer;
    fingers_[identifier] = id;
  } else {
    auto it = fingers_.find(identifier);
    if (it == fingers_.end()) return;
    id = it->second;
    if (kind == PointerEvent::Kind::Up) fingers_.erase(it);
  }
  pointer(kind, id, css_x, css_y, false);
}

void WebInput::key(char shortcut, bool down) {
  if (shortcut == 0) return;
  keys_.push_back({shortcut, down, now_stamp()});
  if (down) urgent_();
}

void WebInput::midi(int source, std::span<const std::uint8_t> bytes) {
  midi_.push_back({source, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), now_stamp()});
  urgent_();
}

void WebInput::midi_closed(int source) {
  midi_.push_back({source, {}, now_stamp(), true});
  urgent_();
}

void WebInput::focus(bool focused) {
  if (!focused) release_keys_ = true;
  changes_.push_back({Change::What::Focus, focused});
  urgent_();
}

void WebInput::visible(bool shown) {
  if (hidden_ == !shown) return;
  hidden_ = !shown;
  if (hidden_) release_keys_ = true;
  changes_.push_back({Change::What::Focus, shown});
  changes_.push_back({Change::What::Pause, !shown});
  urgent_();
}

bool WebInput::take(Runtime& runtime) {
  bool any = !pointers_.empty() || !changes_.empty();
  for (const PointerEvent& e : pointers_) runtime.pointer().queue(e);
  pointers_.clear();
  if (release_keys_) {
    any = any || holds_.held() > 0;
    holds_.release_all(runtime);
    release_keys_ = false;
  }
  for (const Key& k : keys_) {
    const bool queued = k.down ? holds_.press(k.shortcut, runtime, k.stamp)
                               : holds_.release(k.shortcut, runtime, k.stamp);
    any = queued || any;
  }
  keys_.clear();
  for (const MidiChunk& m : midi_) {
    const MidiKeyboard::Outcome outcome = m.closed
                                              ? notes_.close_source(m.source, runtime)
                                              : notes_.receive(m.source, m.bytes, m.stamp, runtime);
    any = outcome.queued || any;
  }
  midi_.clear();
  // Moved out first: a component's focus call may not re-enter here, but stay safe anyway.
  std::vector<Change> changes;
  changes.swap(changes_);
  for (const Change& c : changes) {
    if (c.what == Change::What::Focus)
      runtime.notify_application_focus(c.value);
    else
      runtime.notify_application_pause(c.value);
  }
  return any;
}

}  // namespace podium::web
