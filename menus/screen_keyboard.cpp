// The twelve keys, laid out like one piano octave from C to B.
#include <array>

#include "core/core_button.h"
#include "menus/key_letters.h"
#include "menus/screen_parts.h"
#include "menus/screen_widgets.h"
#include "performance/key_press_feedback.h"
#include "performance/templates.h"
#include "platform/audio_source.h"

namespace podium::screen {

namespace {

struct KeySpec {
  const char* letter;
  char shortcut;  // musical typing on a computer keyboard
  bool black;
  float slot;  // white keys 0 to 6; black keys sit between two white ones
};

constexpr std::array<KeySpec, 12> kKeySpecs{{
    {"C", 'a', false, 0},
    {"C#", 'w', true, 0.5f},
    {"D", 's', false, 1},
    {"D#", 'e', true, 1.5f},
    {"E", 'd', false, 2},
    {"F", 'f', false, 3},
    {"F#", 't', true, 3.5f},
    {"G", 'g', false, 4},
    {"G#", 'y', true, 4.5f},
    {"A", 'h', false, 5},
    {"A#", 'u', true, 5.5f},
    {"B", 'j', false, 6},
}};

constexpr float kWhiteWidth = 116;
constexpr Vec2 kWhiteSize{112, 250};
constexpr Vec2 kBlackSize{68, 150};
constexpr float kWhiteY = -235;
constexpr float kBlackY = -185;

Object& make_key(Scene& scene, Object& panel, const KeySpec& spec, int pitch_class,
                 const Object* sound, KeyLetters& letters) {
  const float x = (spec.slot - 3) * kWhiteWidth;
  const Vec2 size = spec.black ? kBlackSize : kWhiteSize;
  const std::string look = spec.black ? "key_black" : "key_white";
  Object& key = make_object(scene, panel, std::string("Key ") + spec.letter,
                            {x, spec.black ? kBlackY : kWhiteY});
  add_sprite(key, look, size, depth::kKeys, true);
  Button& button = key.add_component<Button>();
  // Only the game sets a key's state: Hover is the lit look.
  button.set_automatic_states(false);
  button.set_sprite_for(Button::State::Normal, look);
  button.set_sprite_for(Button::State::Hover, look + "_lit");
  button.set_sprite_for(Button::State::Pressed, look + "_pressed");
  button.set_shortcut(spec.shortcut);
  button.set_pitch_class(pitch_class);
  key.add_component<Core_button>().NoteMusicPrefab = sound;
  key.add_component<IncorrectPressKey>();
  key.add_component<AudioSource>();

  // Child 0: the plate behind the letter (lifted with the key by the tutorial), 1: the letter,
  // 2: the shortcut.
  const float bottom = -size.y / 2;
  Sprite& plate =
      make_sprite(scene, key, "Plate", {0, bottom + 46}, "", {size.x - 12, 70}, depth::kKeys + 1);
  plate.set_color({1, 1, 1, 0});
  const Color ink = spec.black ? Color{1, 1, 1, 1} : Color{0.1f, 0.1f, 0.1f, 1};
  Label& letter = make_label(scene, key, "Letter", {0, bottom + 56}, spec.letter, 26,
                             depth::kKeys + 1, {size.x, 32});
  letter.set_color(ink);
  Label& shortcut = make_label(scene, key, "Shortcut", {0, bottom + 24},
                               std::string(1, static_cast<char>(spec.shortcut - 'a' + 'A')), 18,
                               depth::kKeys + 1, {size.x, 24});
  shortcut.set_color(ink);
  // White letters on a black key would vanish on its lit gold.
  for (Label* text : {&letter, &shortcut})
    letters.add(*text, plate, spec.black ? &button : nullptr);
  return key;
}

}  // namespace

void build_keyboard(Runtime& runtime, ScreenParts& parts) {
  Scene& scene = runtime.scene();
  const Object* sound = runtime.resources().load_template(kNoteSoundTemplate);
  KeyLetters& letters = parts.game_panel->add_component<KeyLetters>();
  // White keys first: at equal depth the later ones, the black keys, lie on top.
  for (bool black : {false, true}) {
    for (std::size_t k = 0; k < kKeySpecs.size(); ++k) {
      if (kKeySpecs[k].black != black) continue;
      parts.keys[k] =
          make_key(scene, *parts.game_panel, kKeySpecs[k], static_cast<int>(k), sound, letters);
    }
  }
}

}  // namespace podium::screen
