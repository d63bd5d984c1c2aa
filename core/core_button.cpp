#include "core/core_button.h"

#include "core/preference_keys.h"

#include <stdexcept>
#include <utility>

#include "platform/audio_source.h"
#include "platform/runtime.h"

namespace podium {

constinit ClassEvent<Core, Core::delegate_default> Core_button::WasStar;
constinit ClassEvent<Core, Core::delegate_default> Core_button::WasClick;
constinit ClassEvent<Core, Core::delegate_default> Core_button::WasDoubleClick;
constinit ClassEvent<Core, Core::delegate_onpress> Core_button::WasPress;
constinit ClassEvent<Core, Core::delegate_onpress> Core_button::WasHover;
constinit ClassEvent<Core, Core::delegate_drag> Core_button::WasDrag;
constinit ClassEvent<Core, Core::delegate_default> Core_button::WasDragOver;
constinit ClassEvent<Core, Core::delegate_default> Core_button::WasDragOut;
constinit ClassEvent<Core, Core::delegate_default> Core_button::WasFixedUpdate;

std::vector<std::int32_t> Core_button::froms() const {
  std::vector<std::int32_t> numbers;
  numbers.reserve(funcs.size());
  for (const auto& [controller, func] : funcs) numbers.push_back(controller);
  return numbers;
}

void Core_button::PlayNote(std::shared_ptr<const AudioClip> _clip) {
  if (!NoteMusicPrefab) throw std::logic_error("Core_button::PlayNote: no NoteMusicPrefab set");
  Object& sound = runtime().scene().instantiate(*NoteMusicPrefab);
  auto& source = sound.component<AudioSource>();
  source.set_volume(runtime().preferences().get_float(prefs::kMusicVolume));
  source.clip = std::move(_clip);
  source.play();
}

void Core_button::on_start() {
  WasStar.raise(object(), froms());
}
void Core_button::on_fixed_step() {
  WasFixedUpdate.raise(object(), froms());
}

void Core_button::on_pointer_click() {
  WasClick.raise(object(), froms());
}
void Core_button::on_pointer_double_click() {
  WasDoubleClick.raise(object(), froms());
}
void Core_button::on_pointer_press(bool pressed) {
  WasPress.raise(object(), pressed, froms());
}
void Core_button::on_pointer_hover(bool over) {
  WasHover.raise(object(), over, froms());
}
void Core_button::on_pointer_drag(Vec2 delta) {
  WasDrag.raise(object(), delta, froms());
}
void Core_button::on_pointer_drag_over() {
  WasDragOver.raise(object(), froms());
}
void Core_button::on_pointer_drag_out() {
  WasDragOut.raise(object(), froms());
}

}  // namespace podium
