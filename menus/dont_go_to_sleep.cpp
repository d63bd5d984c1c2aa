#include "menus/dont_go_to_sleep.h"

#include "platform/runtime.h"

namespace podium {

void DontGoToSleep::on_start() {
  Device& device = runtime().device();
  device.run_in_background = true;
  device.sleep_timeout = Device::kNeverSleep;
}

}  // namespace podium
