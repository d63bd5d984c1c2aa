#pragma once

#include <cstdint>
#include <memory>

#include "app/bots/bot.h"

namespace podium::bots {

std::unique_ptr<Bot> make_perfect_bot();
std::unique_ptr<Bot> make_idle_bot();
std::unique_ptr<Bot> make_random_bot(std::uint32_t seed);

}  // namespace podium::bots
