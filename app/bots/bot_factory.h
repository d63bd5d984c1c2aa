#pragma once

#include <cstdint>
#include <memory>

#include "app/bots/bot.h"

namespace podium::bots {

std::unique_ptr<Bot> make_perfect_bot();
std::unique_ptr<Bot> make_idle_bot();
std::unique_ptr<Bot> make_random_bot(std::uint32_t seed);

// How long after a group lights the reaction bot presses it: `seconds`, plus a uniform offset
// in plus or minus `jitter` drawn from `seed`.
struct Reaction {
  double seconds = 0;
  double jitter = 0;
  std::uint32_t seed = 0;
};
std::unique_ptr<Bot> make_reaction_bot(const Reaction& reaction);

}  // namespace podium::bots
