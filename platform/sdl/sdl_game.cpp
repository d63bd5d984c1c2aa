#include "platform/sdl/sdl_game.h"

#include <SDL.h>

#include <cstdio>
#include <optional>

#include "platform/backend.h"
#include "platform/device.h"
#include "platform/frame_pump.h"
#include "platform/midi_keyboard.h"
#include "platform/runtime.h"
#include "platform/sdl/art_batch.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/heap_settings.h"
#include "platform/sdl/input_translator.h"
#include "platform/sdl/key_presser.h"
#include "platform/sdl/latency_probe.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/widget_renderer.h"

namespace podium::sdl {

namespace {

// Frames drawn in less than this make texts ahead, for at most kTextAheadNs each.
constexpr std::uint64_t kTextAheadAfterNs = 6'000'000;
constexpr std::uint64_t kTextAheadNs = 2'000'000;
// The panel likely to open next is made ahead once the screen it opens from has shown this
// long: the screen's own first frames, which draw the most, are left to it.
constexpr std::uint64_t kNextScreenAfterNs = 500'000'000;

double ms(std::uint64_t ns) {
  return static_cast<double>(ns) / 1e6;
}

// The steady-clock time of an SDL event, from its millisecond timestamp.
std::uint64_t event_stamp(const SDL_Event& event, std::uint64_t now) {
  const Uint32 ticks = SDL_GetTicks();
  const Uint32 age_ms = ticks >= event.common.timestamp ? ticks - event.common.timestamp : 0;
  const std::uint64_t age = static_cast<std::uint64_t>(age_ms) * 1'000'000;
  return age < now ? now - age : now;
}

// The window backend: input is polled and the runtime's frame run about every millisecond
// (at once when input arrives); drawing follows the display.
class GameLoop : public Backend {
 public:
  GameLoop(Runtime& runtime, const SdlOptions& options, SdlWindow& window, LatencyProbe& probe,
           ArtBatch& early_art)
      : runtime_(runtime),
        options_(options),
        window_(window),
        probe_(probe),
        early_art_(early_art),
        audio_(runtime.mixer(), runtime.log(), options.audio_buffer_frames),
        midi_(options.midi, runtime.log()),
        view_(window.geometry()) {
    draw_interval_ns_ = 1'000'000'000ull / static_cast<std::uint64_t>(window.refresh_rate());
  }

  void run();
  std::string summary() const;
  // Why the loop ended early: the renderer could not start (empty otherwise).
  const std::string& failure() const { return failure_; }

  std::uint64_t now_ns() override { return steady_ns(); }
  bool take_input(Runtime& runtime) override;
  bool closed() const override;
  void idle() override { SDL_Delay(1); }
  void before_frame(Runtime& runtime) override;
  void after_frame(Runtime& runtime) override;
  bool draw_due(std::uint64_t now) override {
    turn_ns_ = now;
    return !minimised_ && now >= next_draw_ns_;
  }
  void draw(const std::vector<const Widget*>& widgets) override;
  bool audio_output_open() const override { return audio_.is_open(); }
  void apply_device_settings(const Device& device) override;

 private:
  bool open_renderer(const std::vector<const Widget*>& widgets);
  void handle(const SDL_Event& event, std::uint64_t now);
  void take_midi();
  void handle_window(const SDL_WindowEvent& event);
  void note_input(std::uint64_t stamp) {
    if (stamp && (!input_stamp_ || stamp < input_stamp_)) input_stamp_ = stamp;
  }

  Runtime& runtime_;
  const SdlOptions& options_;
  SdlWindow& window_;
  LatencyProbe& probe_;
  ArtBatch& early_art_;  // the first picture's art as guessed before the window opened
  AudioDevice audio_;
  std::optional<WidgetRenderer> renderer_;  // from the first picture on
  InputTranslator pointers_;
  KeyPresser keys_;
  MidiInput midi_;
  MidiKeyboard midi_keys_;
  ViewGeometry view_;

  bool running_ = true;
  bool minimised_ = false;
  bool had_input_ = false;
  bool drawn_ = false;
  bool show_again_ = true;         // the next picture is presented even when it did not change
  std::uint64_t input_stamp_ = 0;  // earliest press among the input not yet delivered
  std::uint64_t start_ns_ = 0;
  std::uint64_t last_poll_ns_ = 0;
  std::uint64_t next_draw_ns_ = 0;
  std::uint64_t frame_start_ns_ = 0;
  std::uint64_t turn_ns_ = 0;           // the time of the turn that asked for a picture
  const Object* next_panel_ = nullptr;  // the panel likely to open next, and since when
  std::uint64_t next_since_ns_ = 0;
  std::uint64_t draw_interval_ns_ = 16'666'667;
  std::optional<bool> screen_saver_off_;
  std::string failure_;
};

void GameLoop::run() {
  start_ns_ = steady_ns();
  next_draw_ns_ = start_ns_;
  FramePump pump(runtime_, *this);
  pump.run();
  keys_.release_all(runtime_);
}

bool GameLoop::closed() const {
  return !running_ ||
         (options_.run_seconds > 0 && ms(steady_ns() - start_ns_) >= options_.run_seconds * 1000);
}

std::string GameLoop::summary() const {
  char buffer[512];
  if (!audio_.is_open()) {
    std::snprintf(buffer, sizeof buffer, "renderer %s; no audio device\n",
                  window_.renderer_name().c_str());
    return buffer;
  }
  const double buffer_ms = 1000.0 * audio_.buffer_frames() / audio_.rate();
  // SDL cannot ask a device for its own latency: a real driver keeps about one more buffer
  // queued (ALSA's second period, PulseAudio's target length); the dummy and disk drivers
  // have no device behind them.
  const bool device = audio_.driver() != "dummy" && audio_.driver() != "disk";
  const double device_ms = device ? buffer_ms : 0.0;
  const double extra = buffer_ms + device_ms;
  std::snprintf(buffer, sizeof buffer,
                "renderer %s; audio %s at %d Hz, buffer %d frames (%.2f ms)\n"
                "press to speaker (estimate): median %8.3f ms   p99 %8.3f ms   = press to first "
                "mix + buffer %.2f ms + device %.2f ms (%s)\n",
                window_.renderer_name().c_str(), audio_.driver().c_str(), audio_.rate(),
                audio_.buffer_frames(), buffer_ms, probe_.press_to_mix_ms.median() + extra,
                probe_.press_to_mix_ms.quantile(0.99) + extra, buffer_ms, device_ms,
                device ? "about one more buffer queued by the driver" : "no device behind it");
  return buffer;
}

bool GameLoop::take_input(Runtime& /*runtime*/) {
  had_input_ = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event, steady_ns());
  take_midi();
  const std::uint64_t now = steady_ns();
  if (last_poll_ns_) probe_.poll_interval_ms.add(ms(now - last_poll_ns_));
  last_poll_ns_ = now;
  return had_input_;
}

void GameLoop::take_midi() {
  // The MIDI systems are first looked at once a frame is on screen, so they never delay it.
  if (!drawn_ && !minimised_) return;
  auto take = [&](MidiKeyboard::Outcome outcome, std::uint64_t stamp) {
    if (outcome.queued) had_input_ = true;
    if (outcome.pressed) note_input(stamp);
  };
  midi_.refresh(steady_ns(),
                [&](int source) { take(midi_keys_.close_source(source, runtime_), 0); });
  midi_.drain([&](int source, std::span<const std::uint8_t> bytes, std::uint64_t stamp) {
    take(midi_keys_.receive(source, bytes, stamp, runtime_), stamp);
  });
}

void GameLoop::handle(const SDL_Event& event, std::uint64_t now) {
  switch (event.type) {
    case SDL_QUIT:
      running_ = false;
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_F11) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) window_.toggle_fullscreen();
        return;
      }
      if (keys_.on_key(event.key, runtime_, event_stamp(event, now))) {
        had_input_ = true;
        if (event.type == SDL_KEYDOWN) note_input(event_stamp(event, now));
      }
      return;
    case SDL_WINDOWEVENT:
      handle_window(event.window);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (renderer_) renderer_->invalidate();
      show_again_ = true;
      return;
    default:
      break;
  }
  if (std::optional<PointerEvent> pointer = pointers_.translate(event, view_)) {
    pointer->stamp = event_stamp(event, now);
    runtime_.pointer().queue(*pointer);
    had_input_ = true;
    if (pointer->kind == PointerEvent::Kind::Down) note_input(event_stamp(event, now));
  }
}

void GameLoop::handle_window(const SDL_WindowEvent& event) {
  // Whatever happened to the window, its picture is presented again at the next frame.
  if (event.event != SDL_WINDOWEVENT_MOVED && event.event != SDL_WINDOWEVENT_ENTER &&
      event.event != SDL_WINDOWEVENT_LEAVE)
    show_again_ = true;
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      // The window's pixels may be new ones: the next frame is drawn whole.
      if (renderer_) renderer_->invalidate();
      view_ = window_.geometry();
      draw_interval_ns_ = 1'000'000'000ull / static_cast<std::uint64_t>(window_.refresh_rate());
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      runtime_.notify_application_focus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      keys_.release_all(runtime_);
      had_input_ = true;
      runtime_.notify_application_focus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!minimised_) runtime_.notify_application_pause(true);
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      if (minimised_) runtime_.notify_application_pause(false);
      minimised_ = false;
      if (renderer_) renderer_->invalidate();
      view_ = window_.geometry();
      break;
    default:
      break;
  }
}

void GameLoop::before_frame(Runtime& runtime) {
  if (options_.on_frame) options_.on_frame(runtime);
  probe_.set_current_input(input_stamp_);
  frame_start_ns_ = steady_ns();
}

void GameLoop::after_frame(Runtime& /*runtime*/) {
  probe_.frame_ms.add(ms(steady_ns() - frame_start_ns_));
  probe_.set_current_input(0);
  input_stamp_ = 0;
}

// The graphics driver may take tens of milliseconds to start, about as long as drawing the
// first picture's art: what the early guess at it missed is drawn on worker threads meanwhile.
bool GameLoop::open_renderer(const std::vector<const Widget*>& widgets) {
  const Letterbox planned = view_.box;
  const std::vector<ArtRequest> wanted = WidgetRenderer::art_for(widgets, planned);
  std::vector<ArtRequest> missed;
  for (const ArtRequest& r : wanted)
    if (!early_art_.has(r)) missed.push_back(r);
  ArtBatch late(std::move(missed));
  if (!window_.open_renderer(failure_)) return false;
  view_ = window_.geometry();
  renderer_.emplace(window_.renderer());
  std::vector<ArtBatch::Drawn> drawn = early_art_.take();
  for (ArtBatch::Drawn& d : late.take()) drawn.push_back(std::move(d));
  const ArtRequest icon = SdlWindow::icon_art();
  for (ArtBatch::Drawn& d : drawn)
    if (d.request == icon && d.straight) window_.set_icon(std::move(*d.straight));
  // Drawn for other pixels than the renderer's, the pictures would only be drawn stretched.
  if (view_.box.pixel_width() == planned.pixel_width() &&
      view_.box.pixel_height() == planned.pixel_height())
    renderer_->adopt_art(wanted, std::move(drawn));
  return true;
}

void GameLoop::draw(const std::vector<const Widget*>& widgets) {
  if (!renderer_ && !open_renderer(widgets)) {
    running_ = false;
    return;
  }
  const std::uint64_t t0 = steady_ns();
  renderer_->prepare_art(widgets, view_.box);
  const bool changed = renderer_->draw(widgets, view_.box);
  // An unchanged picture is not presented again, unless the window needs it shown anew.
  if (show_again_ && !changed) renderer_->show();
  if (changed || show_again_) {
    renderer_->present(show_again_);
    probe_.draw_ms.add(ms(steady_ns() - t0));
  }
  // The frame as the player waits for it: with the runtime frame run this turn, if any.
  const std::uint64_t start = frame_start_ns_ >= turn_ns_ ? frame_start_ns_ : t0;
  // A quick frame spends a little of the time left making the texts of screens to come, and
  // sees to their art, drawn on a worker thread.
  if (const std::uint64_t now = steady_ns(); drawn_ && now - start < kTextAheadAfterNs) {
    renderer_->make_texts_ahead(runtime_.widgets(), view_.box, now + kTextAheadNs);
    renderer_->make_art_ahead(runtime_.widgets(), view_.box);
    const NextScreen next = options_.next_screen ? options_.next_screen() : NextScreen{};
    if (next.panel != next_panel_) {
      next_panel_ = next.panel;
      next_since_ns_ = now;
    }
    const bool settled = now - next_since_ns_ >= kNextScreenAfterNs;
    renderer_->ready_art(runtime_.widgets(), settled ? next.panel : nullptr, view_.box);
    if (next.label) renderer_->make_text_ahead(*next.label, next.text, view_.box);
  }
  probe_.worst_frames.add(start, options_.screen ? options_.screen() : std::string(),
                          ms(steady_ns() - start));
  show_again_ = false;
  drawn_ = true;
  next_draw_ns_ += draw_interval_ns_;
  if (next_draw_ns_ <= turn_ns_) next_draw_ns_ = turn_ns_ + draw_interval_ns_;
}

void GameLoop::apply_device_settings(const Device& device) {
  // A desktop game keeps running while unfocused, whatever `run_in_background` says.
  const bool never_sleep = device.sleep_timeout == Device::kNeverSleep;
  if (screen_saver_off_ == never_sleep) return;
  screen_saver_off_ = never_sleep;
  if (never_sleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace

namespace {

// The window's icon and, unless the window fills a screen of a size not known yet, the art of
// the scene as built, for the window's usual size. The first frame may still change the
// scene (a button the pointer rests on lights up): what it asks for beyond this is drawn then.
std::vector<ArtRequest> early_art(const Runtime& runtime, const SdlOptions& options) {
  std::vector<ArtRequest> requests;
  if (!options.fullscreen) {
    const WindowOptions usual;
    requests = WidgetRenderer::art_for(runtime.widgets_in_drawing_order(),
                                       Letterbox(usual.width, usual.height));
  }
  requests.push_back(SdlWindow::icon_art());
  return requests;
}

}  // namespace

int run_sdl_game(Runtime& runtime, const SdlOptions& options) {
  keep_large_blocks_apart();
  // The first screen's art takes longer to draw than SDL's video takes to start: it is drawn
  // on worker threads meanwhile.
  ArtBatch early(early_art(runtime, options));
  VideoSystem video(options.app_id);
  std::string error;
  std::unique_ptr<SdlWindow> window;
  if (video.ok()) {
    WindowOptions wo;
    wo.title = options.title;
    wo.fullscreen = options.fullscreen;
    window = SdlWindow::open(wo, error);
  } else {
    error = video.error();
  }
  const auto no_display = [&] {
    std::fprintf(stderr,
                 "podium: no display is available (%s); to play without a window, try "
                 "`podium play --headless`\n",
                 error.c_str());
    return 1;
  };
  if (!window) return no_display();
  LatencyProbe own_probe;
  LatencyProbe& probe = options.probe ? *options.probe : own_probe;
  if (options.latency_report) probe.attach(runtime.mixer());
  std::string summary;
  {
    GameLoop loop(runtime, options, *window, probe, early);
    loop.run();
    summary = loop.summary();
    error = loop.failure();
  }
  if (!error.empty()) return no_display();
  if (options.latency_report) {
    probe.detach(runtime.mixer());
    std::fputs(summary.c_str(), stdout);
    std::fputs(probe.report().c_str(), stdout);
  }
  return 0;
}

}  // namespace podium::sdl
