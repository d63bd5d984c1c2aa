#include "app/window_autoplay.h"

#include <chrono>

#include "platform/runtime.h"

namespace podium {

namespace {
// A pointer id of its own, apart from the mouse's and the fingers'.
constexpr int kBotPointer = 4242;
}  // namespace

WindowAutoplay::WindowAutoplay(Runtime& runtime, MainScript& game)
    : runtime_(runtime), game_(game), bot_(make_bot("perfect")) {}

void WindowAutoplay::tap(const Object& target) {
  held_ = tap_position(target);
  // Stamped like a player's press, so the latency report counts the bot's notes too.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const auto stamp =
      static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  runtime_.pointer().queue({PointerEvent::Kind::Down, kBotPointer, *held_, false, stamp});
}

void WindowAutoplay::before_frame() {
  if (held_) {
    runtime_.pointer().queue({PointerEvent::Kind::Up, kBotPointer, *held_, false});
    held_.reset();
    releasing_ = true;
  } else if (releasing_) {
    releasing_ = false;
  } else {
    bot_->act(*this);
  }
}

}  // namespace podium
