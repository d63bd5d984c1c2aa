#include "app/bots/bot_factory.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/widget.h"

namespace podium {

namespace {

template <typename Number>
std::optional<Number> parse_whole(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Seconds of reaction: a finite number from 0 to an hour.
std::optional<double> parse_seconds(std::string_view text) {
  const std::optional<double> value = parse_whole<double>(text);
  if (!value || !std::isfinite(*value) || *value < 0 || *value > 3600) return std::nullopt;
  return value;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

std::optional<bots::Reaction> parse_reaction(std::string_view arguments) {
  const std::vector<std::string_view> parts = split(arguments, ':');
  if (parts.size() != 1 && parts.size() != 3) return std::nullopt;
  bots::Reaction reaction;
  const std::optional<double> seconds = parse_seconds(parts[0]);
  if (!seconds) return std::nullopt;
  reaction.seconds = *seconds;
  if (parts.size() == 3) {
    const std::optional<double> jitter = parse_seconds(parts[1]);
    const std::optional<std::uint32_t> seed = parse_whole<std::uint32_t>(parts[2]);
    if (!jitter || !seed) return std::nullopt;
    reaction.jitter = *jitter;
    reaction.seed = *seed;
  }
  return reaction;
}

}  // namespace

std::unique_ptr<Bot> make_bot(std::string_view spec) {
  if (spec == "perfect") return bots::make_perfect_bot();
  if (spec == "idle") return bots::make_idle_bot();
  constexpr std::string_view kRandom = "random:";
  if (spec.starts_with(kRandom)) {
    if (const auto seed = parse_whole<std::uint32_t>(spec.substr(kRandom.size())))
      return bots::make_random_bot(*seed);
  }
  constexpr std::string_view kReaction = "reaction:";
  if (spec.starts_with(kReaction)) {
    if (const auto reaction = parse_reaction(spec.substr(kReaction.size())))
      return bots::make_reaction_bot(*reaction);
  }
  throw std::invalid_argument("unknown bot \"" + std::string(spec) +
                              "\" (use perfect, idle, random:SEED or "
                              "reaction:SECONDS[:JITTER:SEED])");
}

Vec2 tap_position(const Object& target) {
  const auto* widget = target.get_component<Widget>();
  if (!widget) return target.world_position();
  const Rect r = widget->rect();
  return {r.centre().x, r.bottom + 0.25f * r.height()};
}

}  // namespace podium
