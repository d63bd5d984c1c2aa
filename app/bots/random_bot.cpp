// Taps the keys and buttons a player can reach, at random moments, from a seed.
#include <random>
#include <vector>

#include "app/bots/bot_factory.h"
#include "platform/button.h"
#include "platform/runtime.h"
#include "platform/widget.h"

namespace podium::bots {

namespace {

class RandomBot : public Bot {
 public:
  explicit RandomBot(std::uint32_t seed) : engine_(seed) {}

  void act(PlayView& view) override {
    // About five taps a second at 50 frames a second.
    if (std::uniform_int_distribution<int>(0, 9)(engine_) != 0) return;
    Runtime& runtime = view.runtime();
    std::vector<Object*> reachable;
    for (Widget* widget : runtime.widgets()) {
      Object& object = widget->object();
      if (!object.active_in_hierarchy() || !object.get_component<Button>()) continue;
      if (runtime.pointer().hit_test(tap_position(object)) == &object) reachable.push_back(&object);
    }
    if (reachable.empty()) return;
    auto pick = std::uniform_int_distribution<std::size_t>(0, reachable.size() - 1);
    view.tap(*reachable[pick(engine_)]);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace

std::unique_ptr<Bot> make_random_bot(std::uint32_t seed) {
  return std::make_unique<RandomBot>(seed);
}

}  // namespace podium::bots
