#include "menus/preferences_notice.h"

#include "platform/object.h"
#include "platform/runtime.h"

namespace podium {

void PreferencesNotice::on_frame() {
  if (!notice) return;
  const bool show = runtime().preferences().not_saving();
  if (notice->active_self() != show) notice->set_active(show);
}

}  // namespace podium
