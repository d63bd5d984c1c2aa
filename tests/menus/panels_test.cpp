#include "core/preference_keys.h"
#include "performance/zones.h"
#include "platform/alpha_animator.h"
#include "platform/animation.h"
#include "platform/shortcut_keys.h"
#include "tests/menus/screen_fixture.h"

namespace podium {
namespace {

class PanelsTest : public ScreenTest {
 protected:
  Sprite& hearts() { return game->HeartsObject->component<Sprite>(); }
  float conductor_scale() { return game->Maestro->local_scale().x; }
};

TEST_F(PanelsTest, TabletAnchorsOnEveryLeavingOfTheMenuOnly) {
  struct Case {
    const char* model;
    bool tablet;
  };
  for (const Case c : {Case{"iPad8,1", true}, Case{"ipad", false}, Case{"Desktop", false}}) {
    Runtime rt(options());
    HeadlessBackend b(rt);
    rt.device().model = c.model;
    MainScript& g = build_game_screen(rt);
    b.run_frame();
    Sprite& frame = g.HeartsObject->component<Sprite>();
    const float scene_left = frame.left_anchor.relative;
    for (int round = 0; round < 2; ++round) {
      frame.left_anchor.relative = scene_left;
      b.tap(*rt.scene().find(scene_names::kMenuPlayButton));
      EXPECT_EQ(frame.left_anchor.relative, c.tablet ? 0.28125f : scene_left) << c.model;
      if (c.tablet) {
        EXPECT_EQ(frame.right_anchor.relative, 0.39375f);
        EXPECT_EQ(frame.bottom_anchor.relative, 0.8944445f);
        EXPECT_EQ(frame.top_anchor.relative, 0.8180556f);
      }
      frame.left_anchor.relative = -1;
      b.tap(*rt.scene().find(scene_names::kMelodyBackButton));
      EXPECT_EQ(frame.left_anchor.relative, -1) << "coming back to the menu moved it";
    }
  }
}

TEST_F(PanelsTest, SettingsShowAndStoreTheVolumes) {
  start();
  game->MusicPianoSlider[1]->set_value(0.1f);
  prefs().set_float(prefs::kMusicVolume, 0.3f);
  tap(scene_names::kSettingsButton);
  EXPECT_EQ(prefs().get_int(prefs::kFirstStart), 1);
  EXPECT_TRUE(game->SettingsMenuPanel->active_self());
  EXPECT_FALSE(game->MenuPanel->active_self());
  EXPECT_FLOAT_EQ(game->MusicPianoSlider[0]->value(), 0.3f);
  game->MusicPianoSlider[0]->set_value(0.8f);
  game->SoundsSlider[0]->set_value(0.2f);
  tap(scene_names::kSettingsCloseButton);
  EXPECT_TRUE(game->MenuPanel->active_self());
  EXPECT_FLOAT_EQ(prefs().get_float(prefs::kMusicVolume), 0.8f);
  EXPECT_FLOAT_EQ(prefs().get_float(prefs::kSoundVolume), 0.2f);
  for (const auto& s : game->musicobjects) EXPECT_FLOAT_EQ(s->volume(), 0.8f);
  for (const auto& s : game->soundobjects) EXPECT_FLOAT_EQ(s->volume(), 0.2f);
}

TEST_F(PanelsTest, PauseThenResume) {
  start();
  start_performance(0);
  backend.run_frames(10);
  tap(scene_names::kPauseButton);
  EXPECT_TRUE(game->PauseGamePanel->active_self());
  EXPECT_EQ(time_scale(), 0);
  EXPECT_EQ(conductor_scale(), 0);
  EXPECT_EQ(prefs().get_int(prefs::kInPause), 1);
  const std::uint64_t steps = runtime.clock().fixed_step_count();
  game->MusicPianoSlider[1]->set_value(0.9f);
  game->SoundsSlider[1]->set_value(0.1f);
  tap(scene_names::kPauseButton);  // the pause panel lies over it
  EXPECT_TRUE(game->pausegamebool);
  EXPECT_EQ(runtime.clock().fixed_step_count(), steps);
  tap(scene_names::kResumeButton);
  EXPECT_FALSE(game->PauseGamePanel->active_self());
  EXPECT_EQ(time_scale(), 1);
  EXPECT_EQ(conductor_scale(), 45);
  EXPECT_TRUE(game->Maestro->component<ClipAnimation>().is_playing("MAnimStay"));
  EXPECT_EQ(prefs().get_int(prefs::kInPause), 0);
  EXPECT_FLOAT_EQ(prefs().get_float(prefs::kMusicVolume), 0.9f);
  EXPECT_FLOAT_EQ(prefs().get_float(prefs::kSoundVolume), 0.1f);
}

// A pause in the middle of a heart beat stops the beat; the heart must not stay faded after
// the resume, nor through the next performance after a replay or a stop.
TEST_F(PanelsTest, APauseDuringAHeartBeatLeavesTheHeartWhole) {
  for (const char* leave : {scene_names::kResumeButton, scene_names::kPauseReplayButton,
                            scene_names::kPauseStopButton}) {
    SCOPED_TRACE(leave);
    Runtime rt(options());
    HeadlessBackend b(rt);
    rt.preferences().set_int(prefs::kTutorial, 1);
    MainScript& g = build_game_screen(rt);
    b.run_frame();
    const auto tap_at = [&](const std::string& name) { b.tap(*rt.scene().find(name)); };
    tap_at(scene_names::kMenuPlayButton);
    tap_at(scene_names::melody_entry(0));
    tap_at(scene_names::kPiano);
    tap_at(scene_names::kPlayButton);
    b.run_frames(5);
    g.MaestroAngry();
    b.run_frames(4);
    const float& alpha = g.HeartBeat->component<AlphaAnimator>().alpha;
    ASSERT_LT(alpha, 0.9f) << "the heart is fading";
    tap_at(scene_names::kPauseButton);
    tap_at(leave);
    b.run_frames(3);
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_EQ(rt.routines().running(g, "KickedHeart"), 0u);
  }
}

TEST_F(PanelsTest, ReplayAfterALossStartsTheSameMelodyAfresh) {
  start([](Preferences& p) { p.set_int(prefs::kTutorial, 1); });
  start_performance(1);
  const std::size_t notes = exg::midi_list.size();
  for (int k = 0; k < 20000 && !game->WinLosePanel->active_self(); ++k) backend.run_frame();
  ASSERT_EQ(game->WinLosePanel->child(4).component<Label>().text(), "Lose!");
  EXPECT_EQ(game->CountLifeObject->component<Sprite>().fill_amount(), 0)
      << "the lives bar stays empty under the verdict";
  game->note2->set_local_position({1, 2, 0});
  game->note2->set_local_rotation({0, 0, 30});
  tap(scene_names::kResultReplayButton);
  EXPECT_FALSE(game->WinLosePanel->active_self());
  EXPECT_EQ(game->CountLifeObject->component<Sprite>().fill_amount(), 1);
  EXPECT_EQ(game->NoteListMove->child_count(), 0u);
  EXPECT_EQ(game->NoteListMove->local_position(), (Vec3{700, 150, 0}));
  EXPECT_EQ(game->ProgressGameBar->component<Sprite>().fill_amount(), 0);
  for (const ObjectRef& key : game->Keys) {
    EXPECT_EQ(key->component<Button>().state(), Button::State::Normal);
    EXPECT_FALSE(key->component<Core_button>().isSelected);
  }
  EXPECT_EQ(time_scale(), 1);
  EXPECT_EQ(game->i, 0);
  EXPECT_TRUE(game->isPlay);
  EXPECT_EQ(exg::midi_list.size(), notes);
  EXPECT_EQ(game->NameMelody, "In the Hall of the Mountain King  - Holvenna");
  EXPECT_EQ(game->note2->local_position(), (Vec3{-170, -29, 0}));
  EXPECT_EQ(game->note2->local_rotation(), (Vec3{0, 0, 0}));
  EXPECT_EQ(CreateNoteAreaScript::chet, 0);
}

// The pause panel's sliders show the stored volumes from the start on, and a replay or stop
// from the result panel, where the player touched no slider, keeps what was stored; either
// fills the lives bar that the verdict left empty.
class ResultPanelLeaving : public PanelsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResultPanelLeaving, KeepsTheStoredVolumesAndFillsTheLivesBar) {
  start([](Preferences& p) {
    p.set_int(prefs::kTutorial, 1);
    p.set_int(prefs::kFirstStart, 1);
    p.set_float(prefs::kMusicVolume, 0.3f);
    p.set_float(prefs::kSoundVolume, 0.7f);
  });
  EXPECT_FLOAT_EQ(game->MusicPianoSlider[1]->value(), 0.3f);
  EXPECT_FLOAT_EQ(game->SoundsSlider[1]->value(), 0.7f);
  // Changed in the settings after the start-up, they must still hold after the result.
  tap(scene_names::kSettingsButton);
  game->MusicPianoSlider[0]->set_value(0.25f);
  game->SoundsSlider[0]->set_value(0.65f);
  tap(scene_names::kSettingsCloseButton);
  start_performance(1);
  for (int k = 0; k < 20000 && !game->WinLosePanel->active_self(); ++k) backend.run_frame();
  ASSERT_TRUE(game->WinLosePanel->active_self());
  tap(GetParam());
  EXPECT_EQ(game->CountLifeObject->component<Sprite>().fill_amount(), 1);
  EXPECT_FLOAT_EQ(prefs().get_float(prefs::kMusicVolume), 0.25f);
  EXPECT_FLOAT_EQ(prefs().get_float(prefs::kSoundVolume), 0.65f);
  for (const auto& s : game->musicobjects) EXPECT_FLOAT_EQ(s->volume(), 0.25f);
  for (const auto& s : game->soundobjects) EXPECT_FLOAT_EQ(s->volume(), 0.65f);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ResultPanelLeaving,
                         ::testing::Values(scene_names::kResultReplayButton,
                                           scene_names::kResultStopButton));

// The keys that leave a performance are the same on the pause panel and the result panel:
// R replays, Q stops, and Escape, which goes back everywhere, resumes a pause and leaves a
// result for the melody list, as Enter does there.
TEST_F(PanelsTest, ThePausePanelAndTheResultPanelTakeTheSameKeys) {
  start([](Preferences& p) { p.set_int(prefs::kTutorial, 1); });
  start_performance(1);
  backend.run_frames(5);
  auto target = [&](char key) {
    const Object* o = find_shortcut_target(runtime, key);
    return o ? o->name() : std::string("nothing");
  };
  tap(scene_names::kPauseButton);
  EXPECT_EQ(target('\x1b'), scene_names::kResumeButton);
  EXPECT_EQ(target('r'), scene_names::kPauseReplayButton);
  EXPECT_EQ(target('q'), scene_names::kPauseStopButton);
  tap(scene_names::kResumeButton);
  for (int k = 0; k < 20000 && !game->WinLosePanel->active_self(); ++k) backend.run_frame();
  ASSERT_TRUE(game->WinLosePanel->active_self());
  EXPECT_EQ(target('r'), scene_names::kResultReplayButton);
  for (const char key : {'q', '\x1b', '\r'})
    EXPECT_EQ(target(key), scene_names::kResultStopButton) << static_cast<int>(key);
}

TEST_F(PanelsTest, AfterStopTheMelodyListIsNotBlurred) {
  start([](Preferences& p) { p.set_int(prefs::kTutorial, 1); });
  start_performance(3);
  EXPECT_FALSE(game->BlurChoseInstrumentsAndGame->active_in_hierarchy());
  backend.run_frames(30);
  tap(scene_names::kPauseButton);
  tap(scene_names::kPauseStopButton);
  ASSERT_TRUE(game->ChoseMelodyPanel->active_self());
  EXPECT_FALSE(game->BlurChoseInstrumentsAndGame->active_in_hierarchy());
  EXPECT_TRUE(game->BlurGameOnly->active_self()) << "the game screen under the list stays soft";
}

TEST_F(PanelsTest, TheProgressBarFillsAsGroupsAreJudged) {
  start([](Preferences& p) { p.set_int(prefs::kTutorial, 1); });
  start_performance(0);
  const Sprite& bar = game->ProgressGameBar->component<Sprite>();
  EXPECT_EQ(bar.fill_amount(), 0);
  for (int k = 0; k < 20000 && game->progresscount < 3; ++k) backend.run_frame();
  backend.run_frame();
  EXPECT_FLOAT_EQ(bar.fill_amount(), game->progresscount / game->allprogresscount);
  EXPECT_GT(bar.fill_amount(), 0);
}

TEST_F(PanelsTest, StopDuringAPauseReturnsToTheMelodyList) {
  start([](Preferences& p) { p.set_int(prefs::kTutorial, 1); });
  start_performance(3);
  backend.run_frames(30);
  tap(scene_names::kPauseButton);
  game->MusicPianoSlider[1]->set_value(0.4f);
  game->SoundsSlider[1]->set_value(0.6f);
  tap(scene_names::kPauseStopButton);
  backend.run_frame();
  EXPECT_FALSE(game->PauseGamePanel->active_self());
  EXPECT_FALSE(game->Maestro);
  EXPECT_TRUE(game->ChoseMelodyPanel->active_self());
  EXPECT_TRUE(game->BlurGameOnly->active_self());
  EXPECT_TRUE(game->GamePanel->active_self());
  EXPECT_FALSE(game->isPlay);
  EXPECT_FLOAT_EQ(prefs().get_float(prefs::kMusicVolume), 0.4f);
  EXPECT_FLOAT_EQ(prefs().get_float(prefs::kSoundVolume), 0.6f);
  // With no conductor, the pause and replay buttons do nothing even when pressed directly.
  game->PauseGamePanel->set_active(true);
  tap(scene_names::kPauseReplayButton);
  EXPECT_FALSE(game->isPlay);
  game->PauseGamePanel->set_active(false);
  // A new performance makes a new conductor.
  tap(scene_names::melody_entry(5));
  tap(scene_names::kPlayButton);
  EXPECT_TRUE(game->isPlay);
  EXPECT_TRUE(game->Maestro);
}

TEST_F(PanelsTest, FocusLossPausesOnlyOnceTheTutorialWasCompleted) {
  struct Case {
    int tutor;
    int inshop;
    bool pauses;
  };
  for (const Case c : {Case{1, 0, true}, Case{0, 0, false}, Case{1, 1, false}}) {
    Runtime rt(options());
    HeadlessBackend b(rt);
    MainScript& g = build_game_screen(rt);
    b.run_frame();
    for (const char* name : {scene_names::kMenuPlayButton, "MelodyEntry 0", scene_names::kPiano,
                             scene_names::kPlayButton})
      b.tap(*rt.scene().find(name));
    ASSERT_TRUE(g.isPlay);
    rt.preferences().set_int(prefs::kTutorial, c.tutor);
    rt.preferences().set_int(prefs::kInShop, c.inshop);
    rt.notify_application_focus(false);
    EXPECT_TRUE(g.paused);
    EXPECT_EQ(g.pausegamebool, c.pauses) << c.tutor << c.inshop;
    EXPECT_EQ(g.PauseGamePanel->active_self(), c.pauses);
    EXPECT_EQ(rt.clock().time_scale(), c.pauses ? 0 : 1);
    rt.notify_application_focus(false);  // already paused: stays paused
    EXPECT_EQ(g.pausegamebool, c.pauses);
    rt.notify_application_focus(true);
    EXPECT_FALSE(g.paused);
    EXPECT_EQ(g.pausegamebool, c.pauses) << "regaining the focus resumed";
    rt.notify_application_pause(true);
    EXPECT_TRUE(g.paused);
    EXPECT_EQ(g.pausegamebool, c.pauses);
  }
}

TEST_F(PanelsTest, FocusLossOutsideAPerformanceChangesOnlyPaused) {
  start([](Preferences& p) { p.set_int(prefs::kTutorial, 1); });
  runtime.notify_application_focus(false);
  EXPECT_TRUE(game->paused);
  EXPECT_FALSE(game->pausegamebool);
  EXPECT_EQ(time_scale(), 1);
}

// A finger lands a little off the thin track: anywhere on a band about a fingertip high around
// it takes the volume, in the settings and in the pause panel.
TEST_F(PanelsTest, AVolumeSliderTakesAFingerLandingBesideItsTrack) {
  start();
  tap(scene_names::kSettingsButton);
  for (Slider* slider : {&*game->MusicPianoSlider[0], &*game->SoundsSlider[0]}) {
    const Rect track = slider->object().get_component<Widget>()->rect();
    const Vec2 centre = HeadlessBackend::centre_of(slider->object());
    for (const float off : {-30.0f, 30.0f}) {
      slider->set_value(0.5f);
      backend.tap({track.left + 0.8f * track.width(), centre.y + off});
      EXPECT_NEAR(slider->value(), 0.8f, 0.01f) << slider->object().name() << " off " << off;
    }
  }
}

}  // namespace
}  // namespace podium
