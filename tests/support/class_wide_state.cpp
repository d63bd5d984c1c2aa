#include "tests/support/class_wide_state.h"

#include "core/core.h"
#include "core/core_button.h"
#include "melody/exg.h"
#include "menus/chose_levels.h"
#include "performance/zones.h"

namespace podium::testing {

void reset_class_wide_state() {
  exg::cif = 0;
  exg::delta = 0;
  exg::bpm = 0;
  exg::acc = 0;
  exg::path.clear();
  exg::midi_list.clear();
  exg::ListOfMidiFileLow.clear();
  exg::ListOfMidiFileMiddle.clear();
  exg::ListOfMidiFileHard.clear();

  Core::WasSend.clear();
  Core_button::WasStar.clear();
  Core_button::WasClick.clear();
  Core_button::WasDoubleClick.clear();
  Core_button::WasPress.clear();
  Core_button::WasHover.clear();
  Core_button::WasDrag.clear();
  Core_button::WasDragOver.clear();
  Core_button::WasDragOut.clear();
  Core_button::WasFixedUpdate.clear();

  ChoseLevels::mainprev = {};
  ChoseLevels::previous = {};
  ChoseLevels::NameInstrument.clear();

  CreateNoteAreaScript::chet = 0;
  DestroyNoteByColliderDeadLine::isdestroy = false;
}

}  // namespace podium::testing
