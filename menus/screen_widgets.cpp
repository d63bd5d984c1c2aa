#include "menus/screen_widgets.h"

#include "menus/slider_thumb.h"

namespace podium::screen {

namespace {
constexpr float kSliderWidth = 360;
constexpr float kSliderReach = 80;
}  // namespace

Object& make_object(Scene& scene, Object& parent, std::string name, Vec2 position) {
  Object& object = scene.create(std::move(name), &parent);
  object.set_local_position({position.x, position.y, 0});
  return object;
}

Sprite& add_sprite(Object& object, std::string sprite, Vec2 size, int depth, bool hits) {
  Sprite& s = object.add_component<Sprite>();
  s.set_sprite_name(std::move(sprite));
  s.set_size(size);
  s.set_depth(depth);
  s.set_raycast_target(hits);
  return s;
}

Sprite& make_sprite(Scene& scene, Object& parent, std::string name, Vec2 position,
                    std::string sprite, Vec2 size, int depth, bool hits) {
  return add_sprite(make_object(scene, parent, std::move(name), position), std::move(sprite), size,
                    depth, hits);
}

Label& make_label(Scene& scene, Object& parent, std::string name, Vec2 position, std::string text,
                  float font_size, int depth, Vec2 size) {
  Label& label = make_object(scene, parent, std::move(name), position).add_component<Label>();
  label.set_text(std::move(text));
  label.set_font_size(font_size);
  label.set_depth(depth);
  label.set_size(size);
  return label;
}

Button& make_button(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size,
                    int depth, std::string sprite, std::string caption, char shortcut) {
  Object& object = make_object(scene, parent, std::move(name), position);
  add_sprite(object, sprite, size, depth, true);
  Button& button = object.add_component<Button>();
  button.set_shortcut(shortcut);
  if (sprite == "button") {
    button.set_sprite_for(Button::State::Normal, "button");
    button.set_sprite_for(Button::State::Hover, "button_hover");
    button.set_sprite_for(Button::State::Pressed, "button_pressed");
  }
  if (!caption.empty())
    make_label(scene, object, "Caption", {0, 0}, std::move(caption), 30, depth + 2, size);
  return button;
}

Slider& make_slider(Scene& scene, Object& parent, std::string name, Vec2 position, int depth) {
  Object& track = make_object(scene, parent, std::move(name), position);
  // The slider's own rectangle, which takes the pointer, is a band about a fingertip high
  // around the thin track it draws, so a finger landing beside the track still finds it.
  add_sprite(track, "", {kSliderWidth, kSliderReach}, depth, true).set_color({1, 1, 1, 0});
  make_sprite(scene, track, "Track", {0, 0}, "slider_track", {kSliderWidth, 24}, depth);
  Slider& slider = track.add_component<Slider>();
  Object& thumb = make_object(scene, track, "Thumb", {0, 0});
  add_sprite(thumb, "slider_thumb", {32, 40}, depth + 1);
  thumb.add_component<SliderThumb>();
  return slider;
}

Sprite& make_backdrop(Scene& scene, Object& parent, std::string name, std::string sprite,
                      int depth) {
  return make_sprite(scene, parent, std::move(name), {0, 0}, std::move(sprite), kCanvas, depth,
                     true);
}

VolumeSliders make_volume_sliders(Scene& scene, Object& panel, float top, int depth) {
  make_label(scene, panel, "MusicLabel", {0, top}, "Music", 30, depth);
  Slider& music = make_slider(scene, panel, "MusicSlider", {0, top - 50}, depth);
  make_label(scene, panel, "SoundLabel", {0, top - 130}, "Sounds", 30, depth);
  Slider& sound = make_slider(scene, panel, "SoundSlider", {0, top - 180}, depth);
  return {music, sound};
}

}  // namespace podium::screen
