#include "app/bots/bot_factory.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "platform/widget.h"

namespace podium {

std::unique_ptr<Bot> make_bot(std::string_view spec) {
  if (spec == "perfect") return bots::make_perfect_bot();
  if (spec == "idle") return bots::make_idle_bot();
  constexpr std::string_view kRandom = "random:";
  if (spec.starts_with(kRandom)) {
    const std::string_view digits = spec.substr(kRandom.size());
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size())
      return bots::make_random_bot(seed);
  }
  throw std::invalid_argument("unknown bot \"" + std::string(spec) +
                              "\" (use perfect, idle or random:SEED)");
}

Vec2 tap_position(const Object& target) {
  const auto* widget = target.get_component<Widget>();
  if (!widget) return target.world_position();
  const Rect r = widget->rect();
  return {r.centre().x, r.bottom + 0.25f * r.height()};
}

}  // namespace podium
