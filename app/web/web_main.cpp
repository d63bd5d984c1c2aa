// The page's program: the game screen on the browser backend. `?autoplay` in the address
// lets the perfect bot play the keys, as `podium --autoplay` does in the window.
#include <emscripten.h>

#include <memory>
#include <optional>
#include <random>

#include "app/web/web_melody_files.h"
#include "app/window_autoplay.h"
#include "menus/game_screen.h"
#include "platform/runtime.h"
#include "platform/web/sound_bank.h"
#include "platform/web/web_game.h"

// clang-format off
EM_JS(int, podium_js_autoplay, (), { return Podium.queryFlag("autoplay") ? 1 : 0; });
// clang-format on

namespace {

// What the game refers to for as long as the page is open.
struct Page {
  podium::web::WebMelodyFiles melody_files{podium::web::kMelodyFolder};
  std::unique_ptr<podium::Runtime> runtime;
  std::optional<podium::WindowAutoplay> autoplay;
};

}  // namespace

int main() {
  podium::web::restore_preferences();
  podium::RuntimeOptions options;
  // The melody files are packed into the page's file system at /assets.
  options.asset_roots = {"/assets"};
  options.preferences_file = podium::web::kPreferencesFile;
  options.seed = std::random_device{}();
  options.audio_rate = podium::web::output_rate();

  auto page = std::make_shared<Page>();
  page->runtime = std::make_unique<podium::Runtime>(options);
  // The sounds first, so that the screen finds the clips it loads as it is built.
  std::unique_ptr<podium::web::SoundBank> sounds = podium::web::make_sound_bank(*page->runtime);
  // The player's own melodies: opened from the device and kept in the browser.
  page->melody_files.restore();
  podium::GameScreenOptions screen;
  screen.player_melody_folder = page->melody_files.folder();
  screen.player_melody_hint = podium::web::kMelodyHint;
  screen.open_melody_file = [files = &page->melody_files](podium::PlayerMelodyPage& list) {
    files->pick(list);
  };
  podium::MainScript& game = podium::build_game_screen(*page->runtime, screen);
  podium::web::WebOptions web;
  if (podium_js_autoplay()) {
    page->autoplay.emplace(*page->runtime, game);
    web.before_frame = [autoplay = &*page->autoplay](podium::Runtime&) {
      autoplay->before_frame();
    };
  }
  podium::Runtime& runtime = *page->runtime;
  podium::web::run_web_game(runtime, std::move(sounds), std::move(web), std::move(page));
  return 0;
}
