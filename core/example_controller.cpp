#include "core/example_controller.h"

namespace podium {

void _EXAMPLE::_ReciveMessage(const std::string& /*func*/, std::int32_t /*froms*/) {}
void _EXAMPLE::_Start(Object& obj) {
  GetFunc(obj);
}
void _EXAMPLE::_OnClick(Object& obj) {
  GetFunc(obj);
}
void _EXAMPLE::_OnDoubleClick(Object& obj) {
  GetFunc(obj);
}
void _EXAMPLE::_OnPress(Object& obj, bool /*ispressed*/) {
  GetFunc(obj);
}
void _EXAMPLE::_OnHover(Object& obj, bool /*isOver*/) {
  GetFunc(obj);
}
void _EXAMPLE::_OnDrag(Object& obj, Vec2 /*delta*/) {
  GetFunc(obj);
}
void _EXAMPLE::_OnDragOver(Object& obj) {
  GetFunc(obj);
}
void _EXAMPLE::_OnDragOut(Object& obj) {
  GetFunc(obj);
}
void _EXAMPLE::_OnFixedUpdate(Object& obj) {
  GetFunc(obj);
}

}  // namespace podium
