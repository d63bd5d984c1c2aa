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

// The melody entry of a slot, 0 to 11.
inline std::string melody_entry(int slot) {
  return "MelodyEntry " + std::to_string(slot);
}

}  // namespace podium::scene_names
