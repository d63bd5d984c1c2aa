#pragma once

#include <cstdint>
#include <string>

#include "core/core.h"

namespace podium {

// A sample controller: every reaction looks up the widget's function name, the point where a
// real controller dispatches, and does nothing else.
class _EXAMPLE : public Cloneable<_EXAMPLE, Core> {
 public:
  void _ReciveMessage(const std::string& func, std::int32_t froms) override;
  void _Start(Object& obj) override;
  void _OnClick(Object& obj) override;
  void _OnDoubleClick(Object& obj) override;
  void _OnPress(Object& obj, bool ispressed) override;
  void _OnHover(Object& obj, bool isOver) override;
  void _OnDrag(Object& obj, Vec2 delta) override;
  void _OnDragOver(Object& obj) override;
  void _OnDragOut(Object& obj) override;
  void _OnFixedUpdate(Object& obj) override;
};

}  // namespace podium
