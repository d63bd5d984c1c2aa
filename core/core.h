#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/class_event.h"
#include "core/list_go.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace podium {

// The base of every controller. A controller is known by its `number`; widgets carrying a
// key component (Core_button) hold a table from controller number to function name. The
// controller writes and removes its entries in those tables, subscribes its ten receivers
// to the class-wide events when it is created and unsubscribes them when it is deactivated.
// A receiver reacts only to events whose list of numbers holds this controller's number, by
// calling the matching virtual operation, whose body is empty here.
class Core : public Component {
 public:
  // The signatures of the class-wide events.
  using delegate_default = void(Object& obj, const std::vector<std::int32_t>& froms);
  using delegate_onpress = void(Object& obj, bool pressed, const std::vector<std::int32_t>& froms);
  using delegate_drag = void(Object& obj, Vec2 delta, const std::vector<std::int32_t>& froms);
  using delegate_exchange = void(const std::string& func, std::int32_t from, std::int32_t to);

  Core() = default;
  // A copy is a controller of its own: it holds no subscriptions until it is created.
  Core(const Core& other);
  ~Core() override;

  std::int32_t number = 0;
  std::vector<ObjectRef> buttons;
  std::vector<std::string> functions;

  // The message channel between controllers, addressed by number.
  static ClassEvent<Core, delegate_exchange> WasSend;

  // Reactions, in slot order; empty here.
  virtual void _ReciveMessage(const std::string& func, std::int32_t froms);
  virtual void _Start(Object& obj);
  virtual void _OnClick(Object& obj);
  virtual void _OnDoubleClick(Object& obj);
  virtual void _OnPress(Object& obj, bool ispressed);
  virtual void _OnHover(Object& obj, bool isOver);
  virtual void _OnDrag(Object& obj, Vec2 delta);
  virtual void _OnDragOver(Object& obj);
  virtual void _OnDragOut(Object& obj);
  virtual void _OnFixedUpdate(Object& obj);

  // Registers `_buttons`, associates each with the function name at its position ("" past
  // the end of `_functions`), then subscribes.
  void _init(std::vector<ObjectRef> _buttons, const std::vector<std::string>& _functions);
  // Writes `func` under `number` into the table of `obj`'s key component; an object without
  // one is logged and left alone.
  void Associate(Object& obj, const std::string& func);
  void DeAssociate(Object& obj);
  // Moves the last button into position `index`; past the end, nothing. A negative index
  // throws std::out_of_range.
  void DelButton(std::int32_t index);
  // Removes the first occurrence of `obj` from `buttons`.
  void DelButton(Object& obj);
  // `obj`'s function name for this controller; "" (and a log line) when it has none.
  std::string GetFunc(Object& obj);
  // Replaces an existing function name; without an entry, logs and changes nothing.
  void SetFunc(Object& obj, const std::string& func);
  // The registered buttons whose function name for this controller is `func`, by position.
  std::vector<ListGO> GetObjByFunc(const std::string& func);
  void _SendMessege(const std::string& func, std::int32_t from, std::int32_t to);

  void enable();
  void disable();

  // Runtime hooks: creation runs `_init(buttons, functions)`; deactivation and destruction
  // unsubscribe. Re-activation does not subscribe again.
  void on_create() override;
  void on_deactivate() override;

 protected:
  // Cloneable tells the controller its concrete class: which of the ten reactions that class
  // (or a class between it and Core) declares. A receiver whose reaction is Core's empty one
  // is subscribed idle, so raises pass it by. A class made without Cloneable counts as
  // reacting to everything.
  template <class Derived>
  void know_class() {
    own_ = {own(&Derived::_ReciveMessage), own(&Derived::_Start),      own(&Derived::_OnClick),
            own(&Derived::_OnDoubleClick), own(&Derived::_OnPress),    own(&Derived::_OnHover),
            own(&Derived::_OnDrag),        own(&Derived::_OnDragOver), own(&Derived::_OnDragOut),
            own(&Derived::_OnFixedUpdate)};
  }

 private:
  // Whether the member is declared by a class below Core.
  template <class Owner, class Function>
  static constexpr bool own(Function Owner::*) {
    return !std::is_same_v<Owner, Core>;
  }
  // The reactions of the controller's class, in slot order.
  struct Reactions {
    bool message = true, start = true, click = true, double_click = true, press = true,
         hover = true, drag = true, drag_over = true, drag_out = true, fixed_update = true;
  };
  Reactions own_;

  // The key component raises the key events, and passes by Core's own receivers where their
  // fan-in would call nothing.
  friend class Core_button;

  void _ReciveMessage_event(const std::string& func, std::int32_t from, std::int32_t to);
  void _Start_event(Object& obj, const std::vector<std::int32_t>& froms);
  void _OnClick_event(Object& obj, const std::vector<std::int32_t>& froms);
  void _OnDoubleClick_event(Object& obj, const std::vector<std::int32_t>& froms);
  void _OnPress_event(Object& obj, bool ispressed, const std::vector<std::int32_t>& froms);
  void _OnHover_event(Object& obj, bool isOver, const std::vector<std::int32_t>& froms);
  void _OnDrag_event(Object& obj, Vec2 delta, const std::vector<std::int32_t>& froms);
  void _OnDragOver_event(Object& obj, const std::vector<std::int32_t>& froms);
  void _OnDragOut_event(Object& obj, const std::vector<std::int32_t>& froms);
  void _OnFixedUpdate_event(Object& obj, const std::vector<std::int32_t>& froms);

  // Calls `react` once for every element of `froms` equal to `number`, last element first.
  template <class React>
  void fan_in(const std::vector<std::int32_t>& froms, React react);

  void log(std::string line);
};

}  // namespace podium
