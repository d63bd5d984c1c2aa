#pragma once

#include <string>
#include <string_view>

namespace podium::prefs {

// Every key the game stores in the preference store, spelled here only. Reading an absent key
// gives 0.
//
// Music volume, 0 to 1: the sources of `musicobjects` and every note a key sounds.
inline constexpr const char* kMusicVolume = "musucpr";
// Sound volume, 0 to 1: the sources of `soundobjects` and the conductor's voice.
inline constexpr const char* kSoundVolume = "soundpr";
// 1 once the player has left the main menu or opened the settings; then start-up restores the
// stored volumes instead of the defaults.
inline constexpr const char* kFirstStart = "firststart";
// Cleared at every start-up; a non-zero value blocks the automatic pause on focus loss.
inline constexpr const char* kInShop = "inshop";
// 1 while the game is paused, 0 otherwise; cleared at every start-up.
inline constexpr const char* kInPause = "inpause";
// 1 once the first-play tutorial has been closed by a key press.
inline constexpr const char* kTutorial = "tutor";

// A melody's completion flag is stored under its title, exactly as the catalogue spells it.
inline std::string completion_key(std::string_view title) {
  return std::string(title);
}

// A player's own melody's completion flag is stored under this prefix and its file name. No
// catalogue title holds a '/', and no file name does, so the two kinds of key never meet.
inline constexpr std::string_view kPlayerMelodyKeyPrefix = "melody-file/";
inline std::string player_completion_key(std::string_view file_name) {
  return std::string(kPlayerMelodyKeyPrefix) + std::string(file_name);
}

}  // namespace podium::prefs
