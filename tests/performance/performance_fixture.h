#pragma once

// A small game screen for the performance: the game controller with the objects it reads,
// driven one fixed step per frame by the headless backend.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/core_button.h"
#include "melody/core_midi.h"
#include "melody/exg.h"
#include "performance/key_press_feedback.h"
#include "performance/main_script.h"
#include "performance/templates.h"
#include "performance/zones.h"
#include "platform/alpha_animator.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/headless/headless_backend.h"
#include "platform/label.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "platform/slider.h"
#include "platform/sprite.h"
#include "tests/support/class_wide_state.h"

namespace podium {

// Reaches the game controller's private operations.
struct MainScriptProbe {
  static void SetParametrsandPrefabMaestro(MainScript& m) { m.SetParametrsandPrefabMaestro(); }
  static void PressGameKey(MainScript& m, Object& key) { m.PressGameKey(key); }
};

inline std::shared_ptr<const AudioClip> test_clip(std::string name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->rate = 48000;
  clip->samples.assign(static_cast<std::size_t>(seconds * 48000), 0.1f);
  return clip;
}

// A note record as the parser makes it.
inline staff make_note(float start, std::int32_t note, float duration = 0.2f) {
  staff s;
  s.set_start_time(start);
  s.set_note(note);
  s.set_noteforcteatenote(note);
  s.set_duration(duration);
  s.set_velocity(90);
  s.set_channel(1);
  s.set_octaveid(Core_midi::get_noteid_octave_by_id(note));
  s.set_octaveid2(Core_midi::get_noteid_octave_by_id2(note));
  return s;
}

class PerformanceTest : public testing::FreshClassWideState<> {
 protected:
  static constexpr float kPlayLineX = -260;
  static constexpr float kDeadLineX = -420;

  PerformanceTest() { build(); }

  // A fault that the runtime's guard caught and logged fails the test that caused it.
  void TearDown() override {
    for (const std::string& line : runtime.log().lines())
      EXPECT_NE(line.rfind(Runtime::kFaultLinePrefix, 0), 0u) << line;
  }

  // A zone as the game screen has it: from its line far to the left.
  static void add_line_zone(Object& line) {
    TriggerZone& zone = line.add_component<TriggerZone>();
    zone.size = {100000, 1000};
    zone.offset = {4 - zone.size.x / 2, 0};
  }

  void build() {
    Resources& res = runtime.resources();
    register_performance_templates(res);
    for (const char* inst : {"piano", "organ"})
      for (const char* name : {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"})
        for (int oct = 0; oct <= 6; ++oct) {
          const std::string path = std::string(inst) + "/" + name + std::to_string(oct);
          res.register_audio(path, test_clip(path, 0.5f));
        }
    res.register_audio("MaestroSounds/win", test_clip("win", 1.0f));
    res.register_audio("MaestroSounds/lose", test_clip("lose", 1.0f));

    Scene& scene = runtime.scene();
    Object& root = scene.create("Game");
    game = &root.add_component<MainScript>();
    root.add_component<Core_midi>();
    game->number = 7;

    Object& panel = scene.create("GamePanel");
    panel.add_component<AudioSource>();
    game->GamePanel = panel;

    Object& strip = scene.create("NoteListMove");
    strip.set_local_position({700, 150, 0});
    game->NoteListMove = strip;
    game->NotePrefab = res.load_template(kNoteMarkTemplate);

    Object& play_line = scene.create("PlayLine");
    play_line.set_local_position({kPlayLineX, 0, 0});
    add_line_zone(play_line);
    play_line.add_component<CreateNoteAreaScript>();
    Object& dead_line = scene.create("DeadLine");
    dead_line.set_local_position({kDeadLineX, 0, 0});
    add_line_zone(dead_line);
    dead_line.add_component<DestroyNoteByColliderDeadLine>();

    const Object* sound = res.load_template(kNoteSoundTemplate);
    for (std::size_t k = 0; k < 12; ++k) {
      Object& key = scene.create("Key" + std::to_string(k));
      key.set_local_position({-550.0f + 100.0f * static_cast<float>(k), -250, 0});
      Sprite& face = key.add_component<Sprite>();
      face.set_size({90, 200});
      face.set_raycast_target(true);
      key.add_component<Button>().set_automatic_states(false);
      key.add_component<Core_button>().NoteMusicPrefab = sound;
      key.add_component<IncorrectPressKey>();
      key.add_component<AudioSource>();
      Object& plate = scene.create("Plate", &key);
      plate.add_component<Sprite>().set_depth(1);
      game->Keys[k] = key;
      keys[k] = &key;
    }

    Object& lives = scene.create("Lives");
    lives.add_component<Sprite>();
    game->CountLifeObject = lives;
    Object& heart = scene.create("Heart");
    heart.add_component<AlphaAnimator>();
    game->HeartBeat = heart;
    Object& progress = scene.create("Progress");
    progress.add_component<Slider>();
    progress.add_component<Sprite>();
    game->ProgressGameBar = progress;
    Object& pause = scene.create("Pause");
    pause.set_active(false);
    game->PauseGamePanel = pause;
    Object& tutorial = scene.create("Tutorial");
    tutorial.set_active(false);
    game->Tutorial = tutorial;

    Object& result = scene.create("WinLose");
    result.set_active(false);
    result.add_component<AudioSource>();
    for (int k = 0; k < 6; ++k) scene.create("Part" + std::to_string(k), &result);
    result.child(4).add_component<Label>();
    result.child(5).add_component<ClipAnimation>().add_clip("Bloom", 1, false);
    result.child(5).add_component<Sprite>().set_sprite_name("result_star");
    game->WinLosePanel = result;

    for (int slot = 0; slot < 12; ++slot) {
      Object& entry = scene.create("Entry" + std::to_string(slot));
      for (int k = 0; k < 4; ++k) scene.create("EntryPart" + std::to_string(k), &entry);
      entry.child(3).set_active(false);
      game->SelectedMelodies.emplace_back(entry);
    }
    // What the start-up reads: the volume sliders of the settings and pause panels and the play
    // button.
    for (int k = 0; k < 2; ++k) {
      game->MusicPianoSlider.emplace_back(
          scene.create("MusicSlider" + std::to_string(k)).add_component<Slider>());
      game->SoundsSlider.emplace_back(
          scene.create("SoundSlider" + std::to_string(k)).add_component<Slider>());
    }
    game->PlayButtonGoGame = scene.create("PlayButton");
    game->MaestroSatisfiedSounds = {test_clip("good1", 0.6f), test_clip("good2", 0.6f)};
    game->MaestroDissatisfiedSounds = {test_clip("bad1", 0.8f), test_clip("bad2", 0.8f)};
    runtime.start_scene();
    backend.run_frame();  // runs the start-up
  }

  // Loads a melody and starts a performance of it as the play button does.
  void start(std::vector<staff> melody, const std::string& title = "Fur Elise - Tessarim",
             const std::string& instrument = "piano") {
    exg::midi_list = std::move(melody);
    game->NameMelody = title;
    MainScriptProbe::SetParametrsandPrefabMaestro(*game);
    game->Maestro->component<ClipAnimation>().play("MAnimStay");
    game->nameinsctrumentpreset = instrument;
    game->allprogresscount = static_cast<float>(exg::midi_list.size());
    for (Object* key : keys) game->Associate(*key, "PressGameKey");
    game->i = 0;
    game->isPlay = true;
  }

  void step(int frames = 1) { backend.run_frames(frames); }
  // Runs until `done` holds, at most `limit` frames.
  template <class F>
  bool run_until(F done, int limit = 3000) {
    for (int k = 0; k < limit && !done(); ++k) backend.run_frame();
    return done();
  }
  void press(std::size_t key) { MainScriptProbe::PressGameKey(*game, *keys.at(key)); }
  bool lit(std::size_t key) const { return keys.at(key)->component<Core_button>().isSelected; }
  Button::State state(std::size_t key) const { return keys.at(key)->component<Button>().state(); }
  std::vector<std::size_t> lit_keys() const {
    std::vector<std::size_t> out;
    for (std::size_t k = 0; k < 12; ++k)
      if (lit(k)) out.push_back(k);
    return out;
  }
  float lives() const { return game->CountLifeObject->component<Sprite>().fill_amount(); }
  float alpha() const { return game->HeartBeat->component<AlphaAnimator>().alpha; }
  const std::string& verdict() const {
    return game->WinLosePanel->child(4).component<Label>().text();
  }

  Runtime runtime{};
  HeadlessBackend backend{runtime, 50};
  MainScript* game = nullptr;
  std::array<Object*, 12> keys{};
};

}  // namespace podium
