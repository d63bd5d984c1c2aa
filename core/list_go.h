#pragma once

#include <cstdint>

#include "platform/object.h"

namespace podium {

// One hit of a lookup by function name: a registered button and its position in the
// controller's `buttons`.
struct ListGO {
  ListGO(std::int32_t index, ObjectRef GO) : index(index), GO(std::move(GO)) {}

  std::int32_t index;
  ObjectRef GO;

  friend bool operator==(const ListGO& a, const ListGO& b) {
    return a.index == b.index && a.GO == b.GO;
  }
};

}  // namespace podium
