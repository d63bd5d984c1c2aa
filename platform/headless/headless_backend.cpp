#include "platform/headless/headless_backend.h"

#include "platform/widget.h"

namespace podium {

HeadlessBackend::HeadlessBackend(Runtime& runtime, int frames_per_second)
    : runtime_(runtime), fps_(frames_per_second > 0 ? frames_per_second : 50) {}

void HeadlessBackend::run_frame() {
  const float dt = frame_seconds();
  pump_.run_frame(dt);
  simulated_ += dt;
}

void HeadlessBackend::run_frames(int count) {
  for (int k = 0; k < count; ++k) run_frame();
}

void HeadlessBackend::run_seconds(double seconds) {
  const double end = simulated_ + seconds - 1e-9;
  while (simulated_ < end) run_frame();
}

void HeadlessBackend::pointer_down(Vec2 position, int pointer) {
  runtime_.pointer().queue({PointerEvent::Kind::Down, pointer, position, false});
}
void HeadlessBackend::pointer_up(Vec2 position, int pointer) {
  runtime_.pointer().queue({PointerEvent::Kind::Up, pointer, position, false});
}
void HeadlessBackend::pointer_move(Vec2 position, int pointer) {
  runtime_.pointer().queue({PointerEvent::Kind::Move, pointer, position, false});
}

void HeadlessBackend::tap(Vec2 position, int pointer) {
  pointer_down(position, pointer);
  run_frame();
  pointer_up(position, pointer);
  run_frame();
}

Vec2 HeadlessBackend::centre_of(const Object& object) {
  if (const auto* w = object.get_component<Widget>()) return w->rect().centre();
  return object.world_position();
}

}  // namespace podium
