#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/pointer_receiver.h"

namespace podium {

// On each of the three instrument buttons, whose object names ("Piano", "Harpsichord",
// "Organ") are the instruments' names. A click chooses the button's instrument: its highlight
// (child 0) comes on, the previous one goes off, and the three pictures' scale tweens play so
// that the chosen picture stands out (reverse) and the others recede (forward).
class ChoseLevels : public Cloneable<ChoseLevels>, public PointerReceiver {
 public:
  // Shared by the three buttons: the button chosen last, its highlight, and its name.
  static inline ObjectRef mainprev;
  static inline ObjectRef previous;
  static inline std::string NameInstrument;

  // The button takes clicks; false only on the button chosen last by a click.
  bool chose = true;
  // The three instruments' pictures, each with a ScaleTween.
  ObjectRef pinst;
  ObjectRef hinst;
  ObjectRef oinst;

  void on_start() override;
  void on_pointer_click() override;

 private:
  void PlayTweens();
};

}  // namespace podium
