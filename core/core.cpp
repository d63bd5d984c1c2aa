#include "core/core.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/core_button.h"
#include "platform/runtime.h"

namespace podium {

namespace {

constexpr const char* kNotAssociated = "This Button isnt Assosiated";
constexpr const char* kNoKeyComponent = "No Core_button macros. Scenelet = ";

Object& registered(const ObjectRef& button) {
  if (Object* o = button.get()) return *o;
  throw std::logic_error("a registered button of a controller no longer exists");
}

}  // namespace

constinit ClassEvent<Core, Core::delegate_exchange> Core::WasSend;

Core::Core(const Core& other)
    : Component(other),
      number(other.number),
      buttons(other.buttons),
      functions(other.functions),
      own_(other.own_) {}

Core::~Core() {
  // A controller torn down without deactivation (the whole scene going away) must leave no
  // subscription behind, whatever number of enable() calls it had.
  Core_button::WasStar.unsubscribe_all(*this);
  Core_button::WasClick.unsubscribe_all(*this);
  Core_button::WasDoubleClick.unsubscribe_all(*this);
  Core_button::WasPress.unsubscribe_all(*this);
  Core_button::WasHover.unsubscribe_all(*this);
  Core_button::WasDrag.unsubscribe_all(*this);
  Core_button::WasDragOver.unsubscribe_all(*this);
  Core_button::WasDragOut.unsubscribe_all(*this);
  Core_button::WasFixedUpdate.unsubscribe_all(*this);
  WasSend.unsubscribe_all(*this);
}

void Core::_ReciveMessage(const std::string& /*func*/, std::int32_t /*froms*/) {}
void Core::_Start(Object& /*obj*/) {}
void Core::_OnClick(Object& /*obj*/) {}
void Core::_OnDoubleClick(Object& /*obj*/) {}
void Core::_OnPress(Object& /*obj*/, bool /*ispressed*/) {}
void Core::_OnHover(Object& /*obj*/, bool /*isOver*/) {}
void Core::_OnDrag(Object& /*obj*/, Vec2 /*delta*/) {}
void Core::_OnDragOver(Object& /*obj*/) {}
void Core::_OnDragOut(Object& /*obj*/) {}
void Core::_OnFixedUpdate(Object& /*obj*/) {}

void Core::_init(std::vector<ObjectRef> _buttons, const std::vector<std::string>& _functions) {
  buttons = std::move(_buttons);
  for (std::size_t a = 0; a < buttons.size(); ++a) {
    const std::string name = a < _functions.size() ? _functions[a] : std::string();
    Associate(registered(buttons[a]), name);
  }
  enable();
}

void Core::Associate(Object& obj, const std::string& func) {
  auto* key = obj.get_component<Core_button>();
  if (!key) {
    log(kNoKeyComponent + obj.name());
    return;
  }
  key->funcs[number] = func;
}

void Core::DeAssociate(Object& obj) {
  obj.component<Core_button>().funcs.erase(number);
}

void Core::DelButton(std::int32_t index) {
  if (index < 0) throw std::out_of_range("DelButton: negative index " + std::to_string(index));
  const auto at = static_cast<std::size_t>(index);
  const std::size_t n = buttons.size();
  if (at >= n) return;
  buttons[at] = buttons[n - 1];
  buttons.pop_back();
}

void Core::DelButton(Object& obj) {
  auto it = std::find(buttons.begin(), buttons.end(), &obj);
  if (it != buttons.end()) buttons.erase(it);
}

std::string Core::GetFunc(Object& obj) {
  const auto& funcs = obj.component<Core_button>().funcs;
  if (auto it = funcs.find(number); it != funcs.end()) return it->second;
  log(kNotAssociated);
  return "";
}

void Core::SetFunc(Object& obj, const std::string& func) {
  auto& funcs = obj.component<Core_button>().funcs;
  if (auto it = funcs.find(number); it != funcs.end()) {
    it->second = func;
    return;
  }
  log(kNotAssociated);
}

std::vector<ListGO> Core::GetObjByFunc(const std::string& func) {
  std::vector<ListGO> found;
  for (std::size_t a = 0; a < buttons.size(); ++a) {
    Object& button = registered(buttons[a]);
    const auto& funcs = button.component<Core_button>().funcs;
    if (auto it = funcs.find(number); it != funcs.end() && it->second == func)
      found.emplace_back(static_cast<std::int32_t>(a), ObjectRef(button));
  }
  return found;
}

void Core::_SendMessege(const std::string& func, std::int32_t from, std::int32_t to) {
  WasSend.raise(func, from, to);
}

void Core::enable() {
  Core_button::WasStar.subscribe(*this, &Core::_Start_event, !own_.start);
  Core_button::WasClick.subscribe(*this, &Core::_OnClick_event, !own_.click);
  Core_button::WasDoubleClick.subscribe(*this, &Core::_OnDoubleClick_event, !own_.double_click);
  Core_button::WasPress.subscribe(*this, &Core::_OnPress_event, !own_.press);
  Core_button::WasDrag.subscribe(*this, &Core::_OnDrag_event, !own_.drag);
  Core_button::WasDragOver.subscribe(*this, &Core::_OnDragOver_event, !own_.drag_over);
  Core_button::WasDragOut.subscribe(*this, &Core::_OnDragOut_event, !own_.drag_out);
  Core_button::WasFixedUpdate.subscribe(*this, &Core::_OnFixedUpdate_event, !own_.fixed_update);
  Core_button::WasHover.subscribe(*this, &Core::_OnHover_event, !own_.hover);
  WasSend.subscribe(*this, &Core::_ReciveMessage_event, !own_.message);
}

void Core::disable() {
  Core_button::WasStar.unsubscribe(*this, &Core::_Start_event);
  Core_button::WasClick.unsubscribe(*this, &Core::_OnClick_event);
  Core_button::WasDoubleClick.unsubscribe(*this, &Core::_OnDoubleClick_event);
  Core_button::WasPress.unsubscribe(*this, &Core::_OnPress_event);
  Core_button::WasDrag.unsubscribe(*this, &Core::_OnDrag_event);
  Core_button::WasDragOver.unsubscribe(*this, &Core::_OnDragOver_event);
  Core_button::WasDragOut.unsubscribe(*this, &Core::_OnDragOut_event);
  Core_button::WasFixedUpdate.unsubscribe(*this, &Core::_OnFixedUpdate_event);
  Core_button::WasHover.unsubscribe(*this, &Core::_OnHover_event);
  WasSend.unsubscribe(*this, &Core::_ReciveMessage_event);
}

void Core::on_create() {
  _init(buttons, functions);
}

void Core::on_deactivate() {
  disable();
}

template <class React>
void Core::fan_in(const std::vector<std::int32_t>& froms, React react) {
  const std::size_t count = froms.size();
  for (std::size_t k = count; k-- > 0;)
    if (froms[k] == number) react();
}

void Core::_ReciveMessage_event(const std::string& func, std::int32_t from, std::int32_t to) {
  if (to == number) _ReciveMessage(func, from);
}

void Core::_Start_event(Object& obj, const std::vector<std::int32_t>& froms) {
  fan_in(froms, [&] { _Start(obj); });
}

void Core::_OnClick_event(Object& obj, const std::vector<std::int32_t>& froms) {
  fan_in(froms, [&] { _OnClick(obj); });
}

void Core::_OnDoubleClick_event(Object& obj, const std::vector<std::int32_t>& froms) {
  fan_in(froms, [&] { _OnDoubleClick(obj); });
}

void Core::_OnPress_event(Object& obj, bool ispressed, const std::vector<std::int32_t>& froms) {
  fan_in(froms, [&] { _OnPress(obj, ispressed); });
}

void Core::_OnHover_event(Object& obj, bool isOver, const std::vector<std::int32_t>& froms) {
  fan_in(froms, [&] { _OnHover(obj, isOver); });
}

void Core::_OnDrag_event(Object& obj, Vec2 delta, const std::vector<std::int32_t>& froms) {
  fan_in(froms, [&] { _OnDrag(obj, delta); });
}

void Core::_OnDragOver_event(Object& obj, const std::vector<std::int32_t>& froms) {
  fan_in(froms, [&] { _OnDragOver(obj); });
}

void Core::_OnDragOut_event(Object& obj, const std::vector<std::int32_t>& froms) {
  fan_in(froms, [&] { _OnDragOut(obj); });
}

void Core::_OnFixedUpdate_event(Object& obj, const std::vector<std::int32_t>& froms) {
  fan_in(froms, [&] { _OnFixedUpdate(obj); });
}

void Core::log(std::string line) {
  runtime().log().write(std::move(line));
}

}  // namespace podium
