#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/core.h"
#include "melody/player_melody.h"
#include "platform/audio_clip.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/slider.h"

namespace podium {

// The game controller: the one long-lived controller of the game screen. It owns every piece
// of state of a performance and of the panels; the performance files (loop, spawning,
// judging, conductor) and the menu files (start-up, selection, panels) each define a share of
// its operations.
class MainScript : public Cloneable<MainScript, Core> {
 public:
  MainScript();

  // --- Screens, panels and widgets (set by the game screen builder) ---
  std::vector<ObjectRef> SelectedMelodies;
  const Object* NoteMusicPrefab = nullptr;
  ObjectRef ChoseMelodyPanel;
  ObjectRef ChoseInstrumentPanel;
  ObjectRef BlurGameOnly;
  ObjectRef BlurChoseInstrumentsAndGame;
  ObjectRef ProgressGameBar;
  ObjectRef CountLifeObject;
  ObjectRef MenuPanel;
  ObjectRef SettingsMenuPanel;
  std::vector<Ref<Slider>> MusicPianoSlider;
  std::vector<Ref<Slider>> SoundsSlider;
  std::vector<Ref<AudioSource>> musicobjects;
  std::vector<Ref<AudioSource>> soundobjects;
  ObjectRef GamePanel;
  ObjectRef PauseGamePanel;
  ObjectRef WinLosePanel;
  ObjectRef PlayButtonGoGame;
  bool ClearPrefs = false;
  std::vector<Ref<Button>> ButtonsTapSound;
  ObjectRef creatnoteareascrobj;
  ObjectRef note1;
  ObjectRef note2;
  ObjectRef note3;
  ObjectRef note4;
  ObjectRef HeartsObject;
  ObjectRef HeartBeat;
  ObjectRef Tutorial;
  std::vector<std::shared_ptr<const AudioClip>> MaestroSatisfiedSounds;
  std::vector<std::shared_ptr<const AudioClip>> MaestroDissatisfiedSounds;

  // --- Keys, note names and instrument ---
  std::array<ObjectRef, 12> Keys;
  std::array<std::string, 12> notes;
  std::int32_t CurrentPreset = 0;
  std::int32_t CurrentOctave = 0;
  std::int32_t numberoct = 0;
  std::string nameinsctrumentpreset;

  // --- Note strip and spawning ---
  ObjectRef NoteListMove;
  const Object* NotePrefab = nullptr;
  ObjectRef AddedNote;
  std::vector<ObjectRef> AddNotesList;
  std::int32_t p = 0;
  float lineup = 0;
  float lastUpdateTime = 0;
  bool limitnotesbool = false;

  // --- Performance state and judging ---
  std::string NameMelody;
  bool isPlay = false;
  std::int32_t i = 0;
  std::int32_t CountOfSelected = 0;
  std::int32_t lolo = 0;
  float progresscount = 0;
  float allprogresscount = 0;
  std::int32_t chetchik = 0;

  // --- Tempo and timing ---
  float TEMPO = 0;
  float TEMPOxAxis = 0;
  float timemelody = 0;
  float startDelay = 0;
  float time2 = 0;
  float timeamt2 = 0;
  bool _direction = false;
  float currenttime = 0;

  // --- Conductor and tutorial ---
  ObjectRef Maestro;
  bool starttutor = false;
  std::int32_t depthkeyint = 0;

  // --- Panel switches and application state ---
  bool pausegamebool = false;
  bool gomenubool = false;
  bool gosettingsbool = false;
  bool paused = false;
  bool pausebool = false;

  // --- Counters kept in fields ---
  std::int32_t mint = 0;
  std::int32_t sint = 0;
  std::int32_t msl = 0;
  std::int32_t ssl = 0;
  std::int32_t e = 0;

  // --- Beyond the record: what this game adds around it ---
  // A label on the instrument panel that names a melody that could not be started.
  ObjectRef MelodyMessageLabel;
  // A label on the instrument panel that names the melody chosen for it.
  ObjectRef ChosenMelodyLabel;
  // The samples of the chosen instrument that the melody lights, held so that lighting a key
  // never reads a file.
  std::vector<std::shared_ptr<const AudioClip>> HeldSamples;
  // The player's own melody chosen last, or none when a catalogue melody is chosen: it brings
  // its notes, settings and conductor, and its completion flag is kept under its file name.
  std::shared_ptr<const PlayerMelody> ChosenPlayerMelody;
  // Note groups hit in the current performance. A player's melody may hold fewer groups than
  // the lives bar holds misses; one sat through without a single hit is lost, not won.
  std::int32_t GroupsHit = 0;
  // A chord played with several fingers sends its other keys a moment after the first, when
  // the group after it may already be lit: for that moment each of them, once, still belongs
  // to the chord, and its press is neither a wrong press nor a press of the next group. The
  // moment is the shortest wait between two groups of the hardest tier, so a next note played
  // in time is never taken for the chord's.
  static constexpr double kChordSpreadSeconds = 0.15;
  std::vector<ObjectRef> ChordFollowers;
  double ChordHitTime = 0;

  // --- The current note group ---
  struct Group {
    std::int32_t size = 1;
    bool last = false;
  };
  // The group that begins at note `i`.
  Group CurrentGroup() const;

  // --- Loop ---
  void on_fixed_step() override;
  void on_frame() override;
  void MoveNoteListFunction();

  // --- Spawning and lighting ---
  void CreateNotes();
  void CreateNoteFunction();
  void SelectKey(std::int32_t NoteId, std::int32_t ThisOctaveNow, std::int32_t ThisOctave);

  // --- Judging ---
  void _OnClick(Object& obj) override;
  void _OnPress(Object& obj, bool ispressed) override;
  void TutorialOpen();
  // Whether the current group's mark, past the play line, will reach the dead line before the
  // next mark comes to the play line (marks far apart): the tutorial then opens at once.
  bool NextMarkComesAfterTheDeadLine() const;
  void DestroyNoteOnPressKey();
  void DestroyNotesByDeadLine();

  // --- Conductor, lives and result ---
  void MaestroAngry();
  void MaestroRad();
  void WinLoseOpenPanel();
  Routine KickedHeart();
  Routine DelayedAnimation();

  // --- Start-up, settings and volume ---
  void on_start() override;
  void SetVolumeToObjects();
  // Every volume slider, on the settings and the pause panel, shows the stored volumes.
  void ShowStoredVolumes();
  void SoundTapOnButtonPlay();

  // --- Selection ---
  void SelectMelody();
  // The name a catalogue entry of the melody list chooses (its title without its number).
  static std::string EntryMelodyName(const Object& entry);
  // A player's melody was chosen from its entry on the "Your melodies" page.
  void ChosePlayerMelody(Object& entry, std::shared_ptr<const PlayerMelody> melody);
  void CloseInstrumentPanel();
  void LoadPreset(std::int32_t preset, std::int32_t StartOctave);
  void SetClipToAllKey(const std::array<ObjectRef, 12>& keys, std::int32_t first, std::int32_t last,
                       std::int32_t preset);
  void SetFuncToAllKeys(const std::string& func);

  // --- Panels and performance control ---
  void MenuOpenClose();
  void SettingsPanelOpenClose();
  void PauseGame();
  void ResetGame();
  void StopGameAndGoToMenu();
  void on_application_pause(bool pauseState) override;
  void on_application_focus(bool pauseState) override;

 private:
  friend struct MainScriptProbe;  // tests reach the private operations through it

  // Judging: a click on a key bound to "PressGameKey".
  void PressGameKey(Object& key);
  // Whether the press of `key` is one of the other keys of the chord hit a moment ago (each
  // counts once); the chord's hit remembers them.
  bool TakeChordFollower(const Object& key);
  void RememberChordFollowers(const Object& pressed, const Group& group);
  // Selection: the two click branches.
  void ChoseMelody(Object& entry);
  void PlayNoteMaestroStart();
  // Catalogue: per-melody settings and conductor.
  void SetParametrsandPrefabMaestro();
  void CreateMaestro1();
  void CreateMaestro2();
  void CreateMaestro3();
  void CreateMaestro(const char* template_name);
  // Panels: the reset shared by replay and stop.
  void ResetFunction();
  // The counters and switches of a performance, cleared by the result and the reset.
  void ClearPerformanceState();
  // Clearing lit keys, shared by the result and the reset.
  void ClearLitKeys();
  // Removing every note mark from the strip and putting the strip back.
  void ClearNoteStrip();
  // Judging: the miss of the current group, whose mark reached the dead line.
  void MissCurrentGroup();
};

}  // namespace podium
