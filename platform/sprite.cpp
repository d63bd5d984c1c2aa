#include "platform/sprite.h"

#include <cmath>

namespace podium {

void Sprite::set_fill_amount(float amount) {
  if (std::isnan(amount)) amount = 0;
  fill_amount_ = amount < 0 ? 0.0f : (amount > 1 ? 1.0f : amount);
}

}  // namespace podium
