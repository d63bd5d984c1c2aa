#pragma once

#include <string>

#include "platform/button.h"
#include "platform/label.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/slider.h"
#include "platform/sprite.h"

namespace podium::screen {

// Drawing depths of the game screen's layers, back to front. Widgets of one layer share its
// depth or sit just above it; keys stay at depth 0 (the tutorial lifts the lit one).
namespace depth {
inline constexpr int kKeys = 0;
inline constexpr int kStaff = 1;
inline constexpr int kLines = 3;
inline constexpr int kHud = 6;
inline constexpr int kTutorial = 12;
inline constexpr int kBlurGame = 19;
inline constexpr int kMelodyList = 20;
inline constexpr int kBlurInstruments = 30;
inline constexpr int kInstrumentPanel = 31;
inline constexpr int kPausePanel = 40;
inline constexpr int kResultPanel = 45;
inline constexpr int kMainMenu = 50;
inline constexpr int kSettings = 55;
inline constexpr int kNotice = 60;
}  // namespace depth

inline constexpr Vec2 kCanvas{1280, 720};

// A new object under `parent` at `position`.
Object& make_object(Scene& scene, Object& parent, std::string name, Vec2 position);

// A sprite of `size`; `hits` makes it take pointer hits (and so block what lies under it).
Sprite& add_sprite(Object& object, std::string sprite, Vec2 size, int depth, bool hits = false);
Sprite& make_sprite(Scene& scene, Object& parent, std::string name, Vec2 position,
                    std::string sprite, Vec2 size, int depth, bool hits = false);

Label& make_label(Scene& scene, Object& parent, std::string name, Vec2 position, std::string text,
                  float font_size, int depth, Vec2 size = {400, 40});

// A pressable button: its sprite, the hover and pressed looks of a plain button, and a
// caption when `caption` is not empty.
Button& make_button(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
                    int depth, std::string sprite = "button", std::string caption = "",
                    char shortcut = 0);

// A volume slider: a track that takes hits and a thumb that follows the value.
Slider& make_slider(Scene& scene, Object& parent, std::string name, Vec2 position, int depth);

// The music and sound volume sliders with their labels, the music pair's label at `top`.
struct VolumeSliders {
  Ref<Slider> music;
  Ref<Slider> sound;
};
VolumeSliders make_volume_sliders(Scene& scene, Object& panel, float top, int depth);

// A full-canvas layer that blocks what lies under it.
Sprite& make_backdrop(Scene& scene, Object& parent, std::string name, std::string sprite,
                      int depth);

}  // namespace podium::screen
