#pragma once

#include <string>

namespace podium::scene_names {

// Objects that operations, bots and tests look up by name.
inline constexpr const char* kMainCamera = "Main Camera";  // carries the tap sound's source
inline constexpr const char* kPiano = "Piano";
inline constexpr const char* kHarpsichord = "Harpsichord";
inline constexpr const char* kOrgan = "Organ";
inline constexpr const char* kMenuPlayButton = "MenuPlayButton";
inline constexpr const char* kSettingsButton = "SettingsButton";
inline constexpr const char* kSettingsCloseButton = "SettingsCloseButton";
inline constexpr const char* kMelodyBackButton = "MelodyBackButton";
inline constexpr const char* kInstrumentCloseButton = "InstrumentCloseButton";
inline constexpr const char* kPlayButton = "PlayButton";
inline constexpr const char* kPauseButton = "PauseButton";
inline constexpr const char* kResumeButton = "ResumeButton";
inline constexpr const char* kPauseReplayButton = "PauseReplayButton";
inline constexpr const char* kPauseStopButton = "PauseStopButton";
inline constexpr const char* kResultReplayButton = "ResultReplayButton";
inline constexpr const char* kResultStopButton = "ResultStopButton";
inline constexpr const char* kPlayerMelodiesButton = "PlayerMelodiesButton";  // opens the page
inline constexpr const char* kPlayerMelodyPage = "PlayerMelodyPage";
inline constexpr const char* kPlayerMelodyBackButton = "PlayerMelodyBackButton";
inline constexpr const char* kPlayerMelodyPreviousButton = "PlayerMelodyPreviousButton";
inline constexpr const char* kPlayerMelodyNextButton = "PlayerMelodyNextButton";
inline constexpr const char* kPlayerMelodyOpenButton = "PlayerMelodyOpenButton";

// The melody entry of a slot, 0 to 11.
inline std::string melody_entry(int slot) {
  return "MelodyEntry " + std::to_string(slot);
}

// The entry at a place of the "Your melodies" page, 0 to 5.
inline std::string player_melody_entry(int place) {
  return "PlayerMelodyEntry " + std::to_string(place);
}

}  // namespace podium::scene_names
