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

template <class Event, class... Args>
void Core_button::raise(const Event& event, typename Event::Receiver own, Args... args) {
  // Most raises, the fixed step's above all, would call nobody: no controller's class reacts.
  if (!event.reaches_anyone()) return;
  std::vector<std::int32_t> nested;
  std::vector<std::int32_t>& numbers = raising_ ? nested : numbers_;
  numbers.clear();
  numbers.reserve(funcs.size());
  for (const auto& [controller, func] : funcs) numbers.push_back(controller);
  struct Raising {
    bool& flag;
    const bool was = flag;
    explicit Raising(bool& f) : flag(f) { flag = true; }
    ~Raising() { flag = was; }
  } raising(raising_);
  const auto reaches = [&](const Core& target, typename Event::Receiver receiver) {
    if (receiver != own) return true;
    for (const std::int32_t number : numbers)
      if (number == target.number) return true;
    return false;
  };
  event.raise_where(reaches, object(), args..., numbers);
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
  raise(WasStar, &Core::_Start_event);
}
void Core_button::on_fixed_step() {
  raise(WasFixedUpdate, &Core::_OnFixedUpdate_event);
}

void Core_button::on_pointer_click() {
  raise(WasClick, &Core::_OnClick_event);
}
void Core_button::on_pointer_double_click() {
  raise(WasDoubleClick, &Core::_OnDoubleClick_event);
}
void Core_button::on_pointer_press(bool pressed) {
  raise(WasPress, &Core::_OnPress_event, pressed);
}
void Core_button::on_pointer_hover(bool over) {
  raise(WasHover, &Core::_OnHover_event, over);
}
void Core_button::on_pointer_drag(Vec2 delta) {
  raise(WasDrag, &Core::_OnDrag_event, delta);
}
void Core_button::on_pointer_drag_over() {
  raise(WasDragOver, &Core::_OnDragOver_event);
}
void Core_button::on_pointer_drag_out() {
  raise(WasDragOut, &Core::_OnDragOut_event);
}

}  // namespace podium
