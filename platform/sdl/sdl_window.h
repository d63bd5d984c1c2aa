#pragma once

// The game window and its renderer: resizable, high-density aware, F11 fullscreen. The
// canvas is letterboxed into the renderer's real output pixels.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/input_translator.h"
#include "platform/sdl/sdl_handles.h"

namespace podium::sdl {

// SDL's video subsystem for as long as it lives, with the hints the game needs set first.
// `app_id`, when given, is the desktop's name for the game (its desktop entry and icon): the
// windows' class, so the desktop matches a window to its entry.
class VideoSystem {
 public:
  explicit VideoSystem(const std::string& app_id = {});
  ~VideoSystem();
  VideoSystem(const VideoSystem&) = delete;
  VideoSystem& operator=(const VideoSystem&) = delete;
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  bool ok_ = false;
  std::string error_;
};

struct WindowOptions {
  std::string title = "Podium";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool hidden = false;
};

class SdlWindow {
 public:
  // Opens the window; empty with `error` set when that fails.
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);

  SdlWindow(WindowHandle window, RendererHandle renderer);

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  Uint32 id() const { return SDL_GetWindowID(window_.get()); }
  const std::string& renderer_name() const { return renderer_name_; }

  void toggle_fullscreen();
  bool fullscreen() const;
  // Window points, output pixels and the letterbox now.
  ViewGeometry geometry() const;
  // The display's refresh rate in Hz (60 when unknown).
  int refresh_rate() const;

 private:
  WindowHandle window_;
  RendererHandle renderer_;
  std::string renderer_name_;
};

}  // namespace podium::sdl
