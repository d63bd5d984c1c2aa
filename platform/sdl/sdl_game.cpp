#include "platform/sdl/sdl_game.h"

#include <SDL.h>

#include <cstdio>
#include <optional>

#include "platform/device.h"
#include "platform/runtime.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/input_translator.h"
#include "platform/sdl/key_presser.h"
#include "platform/sdl/latency_probe.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/widget_renderer.h"

namespace podium::sdl {

namespace {

// Input is polled and the runtime's frame run about this often; drawing follows the display.
constexpr std::uint64_t kPollNs = 1'000'000;
// A stalled process (a debugger, a suspended laptop) resumes with one frame of this length.
constexpr double kMaxFrameSeconds = 0.1;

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

class GameLoop {
 public:
  GameLoop(Runtime& runtime, const SdlOptions& options, SdlWindow& window, LatencyProbe& probe)
      : runtime_(runtime),
        options_(options),
        window_(window),
        probe_(probe),
        audio_(runtime.mixer(), runtime.log(), options.audio_buffer_frames),
        renderer_(window.renderer()),
        view_(window.geometry()) {
    draw_interval_ns_ = 1'000'000'000ull / static_cast<std::uint64_t>(window.refresh_rate());
  }

  void run();
  std::string summary() const;

 private:
  void poll();
  void handle(const SDL_Event& event, std::uint64_t now);
  void handle_window(const SDL_WindowEvent& event);
  void step(std::uint64_t now);
  void draw(std::uint64_t now);
  void apply_device_settings();
  void note_input(std::uint64_t stamp) {
    if (stamp && (!input_stamp_ || stamp < input_stamp_)) input_stamp_ = stamp;
  }

  Runtime& runtime_;
  const SdlOptions& options_;
  SdlWindow& window_;
  LatencyProbe& probe_;
  AudioDevice audio_;
  WidgetRenderer renderer_;
  InputTranslator pointers_;
  KeyPresser keys_;
  ViewGeometry view_;

  bool running_ = true;
  bool minimised_ = false;
  bool had_input_ = false;
  std::uint64_t input_stamp_ = 0;  // earliest press among the input not yet delivered
  std::uint64_t last_frame_ns_ = 0;
  std::uint64_t last_poll_ns_ = 0;
  std::uint64_t next_draw_ns_ = 0;
  std::uint64_t draw_interval_ns_ = 16'666'667;
  double silent_frames_owed_ = 0;
  std::optional<bool> screen_saver_off_;
};

void GameLoop::run() {
  const std::uint64_t start = steady_ns();
  last_frame_ns_ = start;
  next_draw_ns_ = start;
  while (running_) {
    poll();
    const std::uint64_t now = steady_ns();
    if (last_poll_ns_) probe_.poll_interval_ms.add(ms(now - last_poll_ns_));
    last_poll_ns_ = now;
    if (had_input_ || now - last_frame_ns_ >= kPollNs) step(now);
    if (!minimised_ && now >= next_draw_ns_) {
      draw(now);
    } else if (!had_input_) {
      SDL_Delay(1);
    }
    had_input_ = false;
    if (options_.run_seconds > 0 && ms(now - start) >= options_.run_seconds * 1000)
      running_ = false;
  }
  keys_.release_all(runtime_);
}

std::string GameLoop::summary() const {
  char buffer[256];
  if (audio_.is_open())
    std::snprintf(buffer, sizeof buffer,
                  "renderer %s; audio %s at %d Hz, buffer %d frames (%.2f ms)\n",
                  window_.renderer_name().c_str(), audio_.driver().c_str(), audio_.rate(),
                  audio_.buffer_frames(), 1000.0 * audio_.buffer_frames() / audio_.rate());
  else
    std::snprintf(buffer, sizeof buffer, "renderer %s; no audio device\n",
                  window_.renderer_name().c_str());
  return buffer;
}

void GameLoop::poll() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event, steady_ns());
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
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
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
      view_ = window_.geometry();
      break;
    default:
      break;
  }
}

void GameLoop::step(std::uint64_t now) {
  double dt = static_cast<double>(now - last_frame_ns_) / 1e9;
  if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
  last_frame_ns_ = now;
  if (options_.on_frame) options_.on_frame(runtime_);
  probe_.set_current_input(input_stamp_);
  const std::uint64_t t0 = steady_ns();
  runtime_.advance_frame(static_cast<float>(dt));
  probe_.frame_ms.add(ms(steady_ns() - t0));
  probe_.set_current_input(0);
  input_stamp_ = 0;
  if (!audio_.is_open()) {
    // Silent: voices still have to run out in real time, as they would on a device.
    silent_frames_owed_ += dt * runtime_.mixer().output_rate();
    const int frames = static_cast<int>(silent_frames_owed_);
    silent_frames_owed_ -= frames;
    runtime_.mixer().advance(frames);
  }
}

void GameLoop::draw(std::uint64_t now) {
  apply_device_settings();
  const std::uint64_t t0 = steady_ns();
  renderer_.draw(runtime_, view_.box);
  SDL_RenderPresent(window_.renderer());
  probe_.draw_ms.add(ms(steady_ns() - t0));
  next_draw_ns_ += draw_interval_ns_;
  if (next_draw_ns_ <= now) next_draw_ns_ = now + draw_interval_ns_;
}

void GameLoop::apply_device_settings() {
  // A desktop game keeps running while unfocused, whatever `run_in_background` says.
  const bool never_sleep = runtime_.device().sleep_timeout == Device::kNeverSleep;
  if (screen_saver_off_ == never_sleep) return;
  screen_saver_off_ = never_sleep;
  if (never_sleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace

int run_sdl_game(Runtime& runtime, const SdlOptions& options) {
  VideoSystem video;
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
  if (!window) {
    std::fprintf(stderr,
                 "podium: no display is available (%s); to play without a window, try "
                 "`podium play --headless`\n",
                 error.c_str());
    return 1;
  }
  LatencyProbe own_probe;
  LatencyProbe& probe = options.probe ? *options.probe : own_probe;
  if (options.latency_report) probe.attach(runtime.mixer());
  std::string summary;
  {
    GameLoop loop(runtime, options, *window, probe);
    loop.run();
    summary = loop.summary();
  }
  if (options.latency_report) {
    probe.detach(runtime.mixer());
    std::fputs(summary.c_str(), stdout);
    std::fputs(probe.report().c_str(), stdout);
  }
  return 0;
}

}  // namespace podium::sdl
