// Per-melody strip settings and the conductor each melody gets.
#include <stdexcept>

#include "melody/melody_catalogue.h"
#include "performance/main_script.h"
#include "platform/runtime.h"

namespace podium {

namespace {
constexpr float kTimeMelody = 0.0075f;
}  // namespace

void MainScript::SetParametrsandPrefabMaestro() {
  const auto create = [this](std::string_view conductor) {
    if (conductor == "Maestro1") {
      CreateMaestro1();
    } else if (conductor == "Maestro2") {
      CreateMaestro2();
    } else {
      CreateMaestro3();
    }
  };
  // A player's melody brings the settings and the conductor it was given when it was read.
  if (const PlayerMelody* own = ChosenPlayerMelody.get()) {
    create(own->conductor);
    TEMPO = own->TEMPO;
    TEMPOxAxis = own->TEMPOxAxis;
    timemelody = kTimeMelody;
    return;
  }
  for (const MelodyRow& row : melody_catalogue()) {
    if (NameMelody != row.title) continue;
    create(row.conductor);
    TEMPO = row.TEMPO;
    TEMPOxAxis = row.TEMPOxAxis;
    timemelody = row.timemelody;
  }
}

void MainScript::CreateMaestro1() {
  CreateMaestro("Maestro1");
}
void MainScript::CreateMaestro2() {
  CreateMaestro("Maestro2");
}
void MainScript::CreateMaestro3() {
  CreateMaestro("Maestro3");
}

void MainScript::CreateMaestro(const char* template_name) {
  const Object* prototype = runtime().resources().load_template(template_name);
  if (!prototype) throw std::runtime_error(std::string("no conductor template ") + template_name);
  // The copy keeps the template's local position, rotation and scale under the game panel.
  Maestro = runtime().scene().instantiate(*prototype, GamePanel.get());
}

}  // namespace podium
