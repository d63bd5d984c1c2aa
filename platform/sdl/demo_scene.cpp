#include "platform/sdl/demo_scene.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/alpha_animator.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/sdl/latency_probe.h"
#include "platform/slider.h"
#include "platform/sprite.h"

namespace podium::sdl {

namespace {

constexpr char kKeyLetters[12] = {'a', 'w', 's', 'e', 'd', 'f', 't', 'g', 'y', 'h', 'u', 'j'};
constexpr bool kBlack[12] = {false, true,  false, true,  false, false,
                             true,  false, true,  false, true,  false};

std::shared_ptr<const AudioClip> tone(int midi_note, int rate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "demo/tone" + std::to_string(midi_note);
  clip->rate = rate;
  const double hz = 440.0 * std::pow(2.0, (midi_note - 69) / 12.0);
  const int frames = rate * 6 / 10;
  clip->samples.resize(static_cast<std::size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    const double t = static_cast<double>(f) / rate;
    const double envelope = std::min(1.0, t * 400) * std::exp(-t * 5);
    const double w = 2 * std::numbers::pi * hz * t;
    clip->samples[static_cast<std::size_t>(f)] =
        static_cast<float>(0.3 * envelope * (std::sin(w) + 0.3 * std::sin(2 * w)));
  }
  return clip;
}

// Sounds the key's tone on every press, stamped with the input that caused it.
class DemoKey : public Cloneable<DemoKey>, public PointerReceiver {
 public:
  const LatencyProbe* probe = nullptr;
  void on_pointer_press(bool pressed) override {
    if (!pressed) return;
    auto& source = object().component<AudioSource>();
    if (probe) source.set_stamp(probe->current_input());
    source.play();
  }
};

// Spins its object about z.
class Spin : public Cloneable<Spin> {
 public:
  float degrees_per_second = 45;
  void on_frame() override {
    Vec3 r = object().local_rotation();
    r.z += degrees_per_second * runtime().clock().delta_time();
    object().set_local_rotation(r);
  }
};

// Pulses the object's alpha animator.
class Pulse : public Cloneable<Pulse> {
 public:
  void on_frame() override {
    const auto t = static_cast<float>(runtime().clock().time());
    object().component<AlphaAnimator>().alpha = 0.55f + 0.45f * std::sin(t * 3);
  }
};

// Fills the object's sprite over and over.
class FillCycle : public Cloneable<FillCycle> {
 public:
  void on_frame() override {
    const auto t = static_cast<float>(runtime().clock().time());
    object().component<Sprite>().set_fill_amount(std::fmod(t / 8, 1.0f));
  }
};

// Keeps a slider's thumb (a child of the track) over the slider's value.
class Thumb : public Cloneable<Thumb> {
 public:
  void on_frame() override {
    const Object& track = *object().parent();
    const float width = track.component<Sprite>().size().x;
    const float value = track.component<Slider>().value();
    object().set_local_position({(value - 0.5f) * width, 0, 0});
  }
};

// Judges the marks under it in turn: each plays its removal clip, then comes back.
class MarkJudge : public Cloneable<MarkJudge> {
 public:
  void on_frame() override {
    elapsed_ += runtime().clock().delta_time();
    if (elapsed_ < 0.8f) return;
    elapsed_ = 0;
    Object& mark = object().child(next_ % object().child_count());
    auto& animator = mark.component<Animator>();
    animator.set_bool("keypress", !animator.get_bool("keypress"));
    ++next_;
  }

 private:
  float elapsed_ = 0;
  std::size_t next_ = 0;
};

// Brings the conductor's clips round: stay, beat, anger.
class ConductorCycle : public Cloneable<ConductorCycle> {
 public:
  void on_frame() override {
    elapsed_ += runtime().clock().delta_time();
    if (elapsed_ < 3) return;
    elapsed_ = 0;
    static constexpr const char* kClips[] = {"MAnimTact", "MAnimAngry", "MAnimStay"};
    object().component<ClipAnimation>().play(kClips[turn_++ % 3]);
  }

 private:
  float elapsed_ = 0;
  int turn_ = 0;
};

Sprite& add_sprite(Object& o, const std::string& name, Vec2 size, int depth) {
  Sprite& s = o.add_component<Sprite>();
  s.set_sprite_name(name);
  s.set_size(size);
  s.set_depth(depth);
  return s;
}

Label& add_label(Object& o, const std::string& text, float font_size, Vec2 size, int depth) {
  Label& l = o.add_component<Label>();
  l.set_text(text);
  l.set_font_size(font_size);
  l.set_size(size);
  l.set_depth(depth);
  return l;
}

Object& make(Runtime& rt, const std::string& name, Vec2 at, Object* parent = nullptr) {
  Object& o = rt.scene().create(name, parent);
  o.set_local_position({at.x, at.y, 0});
  return o;
}

void build_keys(Runtime& rt, DemoScene& demo, const LatencyProbe* probe) {
  constexpr float kWhiteWidth = 110;
  int white = 0;
  for (int k = 0; k < 12; ++k) {
    const bool black = kBlack[k];
    const float x = black ? -3 * kWhiteWidth + (static_cast<float>(white) - 0.5f) * kWhiteWidth
                          : -3 * kWhiteWidth + static_cast<float>(white) * kWhiteWidth;
    const float y = black ? -175 : -220;
    Object& key = make(rt, std::string("Key_") + kKeyLetters[k], {x, y});
    const std::string base = black ? "key_black" : "key_white";
    Sprite& s = add_sprite(key, base, black ? Vec2{70, 190} : Vec2{108, 300}, black ? 11 : 10);
    s.set_raycast_target(true);
    Button& b = key.add_component<Button>();
    b.set_sprite_for(Button::State::Hover, base + "_lit");
    b.set_sprite_for(Button::State::Pressed, base + "_pressed");
    b.set_shortcut(kKeyLetters[k]);
    key.add_component<AudioSource>().clip = tone(60 + k, rt.mixer().output_rate());
    key.add_component<DemoKey>().probe = probe;
    Object& letter = make(rt, "Letter", {0, black ? -60.0f : -115.0f}, &key);
    Label& l = add_label(letter, std::string(1, static_cast<char>(kKeyLetters[k] - 'a' + 'A')), 24,
                         {60, 30}, black ? 12 : 11);
    l.set_bold(true);
    l.set_color(black ? Color{1, 1, 1, 1} : Color{0.15f, 0.15f, 0.2f, 1});
    demo.keys[k] = &key;
    if (!black) ++white;
  }
}

void build_pause(Runtime& rt, DemoScene& demo) {
  Object& pause = make(rt, "PauseButton", {590, 310});
  add_sprite(pause, "icon_pause", {70, 70}, 30).set_raycast_target(true);
  Button& pb = pause.add_component<Button>();
  pb.set_shortcut('\x1b');
  demo.pause_button = &pause;

  Object& panel = make(rt, "PausePanel", {0, 0});
  panel.add_component<AlphaAnimator>();
  Object& blur = make(rt, "Blur", {0, 0}, &panel);
  add_sprite(blur, "", {1280, 720}, 40).set_blur(true);
  blur.component<Sprite>().set_raycast_target(true);
  demo.blur = &blur;
  Object& frame = make(rt, "Frame", {0, 0}, &panel);
  add_sprite(frame, "panel", {600, 400}, 41);
  Object& title = make(rt, "Title", {0, 130}, &panel);
  add_label(title, "Paused", 48, {500, 60}, 42).set_bold(true);
  Object& volume = make(rt, "Volume", {0, 30}, &panel);
  add_sprite(volume, "slider_track", {400, 24}, 42).set_raycast_target(true);
  volume.add_component<Slider>().set_value(0.7f);
  Object& thumb = make(rt, "Thumb", {0, 0}, &volume);
  add_sprite(thumb, "slider_thumb", {44, 44}, 43);
  thumb.add_component<Thumb>();
  Object& resume = make(rt, "Resume", {0, -100}, &panel);
  add_sprite(resume, "button", {360, 90}, 42).set_raycast_target(true);
  Button& rb = resume.add_component<Button>();
  rb.set_sprite_for(Button::State::Hover, "button_hover");
  rb.set_sprite_for(Button::State::Pressed, "button_pressed");
  rb.set_shortcut('\r');
  Object& caption = make(rt, "Caption", {0, 0}, &resume);
  add_label(caption, "Resume", 32, {300, 50}, 43).set_color({0.2f, 0.15f, 0.1f, 1});
  panel.set_active(false);
  demo.pause_panel = &panel;
  demo.resume_button = &resume;

  Object* panel_ptr = &panel;
  Object* pause_ptr = &pause;
  pb.click_calls.push_back([panel_ptr, pause_ptr] {
    panel_ptr->set_active(true);
    pause_ptr->set_active(false);
  });
  rb.click_calls.push_back([panel_ptr, pause_ptr] {
    panel_ptr->set_active(false);
    pause_ptr->set_active(true);
  });
}

}  // namespace

DemoScene build_demo_scene(Runtime& rt, const LatencyProbe* probe) {
  DemoScene demo;
  add_sprite(make(rt, "Background", {0, 0}), "background", {1280, 720}, 0);
  add_sprite(make(rt, "Staff", {0, 170}), "staff", {1280, 260}, 1);
  add_sprite(make(rt, "PlayLine", {-300, 170}), "play_line", {12, 260}, 2);

  Object& title = make(rt, "Title", {0, 320});
  add_label(title, "Podium: window backend", 34, {700, 50}, 20).set_bold(true);
  Object& hint = make(rt, "Hint", {-170, 275});
  Label& h = add_label(hint, "Keys A W S E D F T G Y H U J, Esc pauses, F11 fullscreen", 18,
                       {900, 30}, 20);
  h.set_align(Label::Align::Left);
  h.set_color({0.9f, 0.9f, 0.8f, 0.9f});

  Object& conductor = make(rt, "Maestro1", {-470, 150});
  conductor.set_local_scale({30, 30, 30});
  add_sprite(conductor, "Maestro1", {6, 6}, 3);
  ClipAnimation& clips = conductor.add_component<ClipAnimation>();
  clips.add_clip("MAnimStay", 2.4f, true);
  clips.add_clip("MAnimTact", 1.0f, true);
  clips.add_clip("MAnimAngry", 1.2f, false);
  clips.set_default_clip("MAnimStay");
  clips.play();
  conductor.add_component<ConductorCycle>();
  demo.conductor = &conductor;

  Object& strip = make(rt, "NoteStrip", {0, 170});
  strip.add_component<MarkJudge>();
  const char* glyphs[] = {"note_2", "note_3", "note_4", "note_3", "note_2"};
  for (int k = 0; k < 5; ++k) {
    Object& mark = make(
        rt, "NoteMark",
        {-150.0f + 110.0f * static_cast<float>(k), -60.0f + 25.0f * static_cast<float>(k)}, &strip);
    add_sprite(mark, glyphs[k], {60, 90}, 4);
    mark.add_component<Animator>().add_bool_clip("keypress", "NoteRemove", 0.6f, "destr");
    if (k % 2 == 1) {
      Object& sharp = make(rt, "Sharp", {-30, -10}, &mark);
      add_sprite(sharp, "sharp", {24, 40}, 5);
    }
  }

  Object& progress = make(rt, "Progress", {0, -360 + 30});
  add_sprite(progress, "progress_frame", {600, 20}, 6);
  Object& fill = make(rt, "Fill", {0, 0}, &progress);
  add_sprite(fill, "progress_fill", {600, 20}, 7);
  fill.add_component<FillCycle>();

  Object& heart = make(rt, "Heart", {420, 300});
  add_sprite(heart, "heart", {60, 60}, 8);
  heart.add_component<AlphaAnimator>();
  heart.add_component<Pulse>();

  Object& lives = make(rt, "Lives", {250, 300});
  add_sprite(lives, "lives_frame", {240, 30}, 8);
  Object& lives_fill = make(rt, "Fill", {0, 0}, &lives);
  add_sprite(lives_fill, "lives_fill", {240, 30}, 9).set_fill_amount(0.65f);

  Object& decor = make(rt, "Decor", {560, 150});
  add_sprite(decor, "decor_note", {70, 90}, 8);
  decor.add_component<Spin>();

  Object& missing = make(rt, "Placeholder", {-560, -20});
  add_sprite(missing, "", {80, 40}, 8).set_color({0.3f, 0.6f, 0.9f, 0.8f});

  build_keys(rt, demo, probe);
  build_pause(rt, demo);
  return demo;
}

}  // namespace podium::sdl
