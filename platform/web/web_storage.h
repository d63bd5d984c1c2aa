#pragma once

// The player's preferences in the browser's localStorage under "podium/preferences", in the
// preference file's own text. The runtime keeps its usual file (in the page's memory file
// system); the text is copied from storage into that file before the runtime starts, and back
// into storage after every frame in which the runtime saved it. A broken text that the runtime
// kept aside is kept in storage too, under the name it was kept as.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace podium {
class Preferences;
}

namespace podium::web {

class WebStorage {
 public:
  static constexpr const char* kKey = "podium/preferences";

  // Writes the stored text, if any, to `file` (creating its folder); call before the
  // runtime reads the file.
  static void restore(const std::filesystem::path& file);

  // When the runtime kept a broken file aside, as <file>.corrupt-<seconds>, copies its text
  // into storage under "podium/preferences.corrupt-<seconds>": the page's files last only as
  // long as the page, and the first save replaces the text under kKey. When storage does not
  // take the copy, the store is refused, so that the old text stays under kKey.
  static void keep_aside(Preferences& preferences);

  // Any text of the page's own under `key`: true when storage took it.
  static bool put(const std::string& key, const std::string& text);
  // The text under `key`, or none.
  static std::optional<std::string> get(const std::string& key);
  // The keys storage holds that begin with `prefix`.
  static std::vector<std::string> keys_under(const std::string& prefix);

  // Watches `file`, as it is now, for the runtime's saves.
  explicit WebStorage(std::filesystem::path file);

  // Copies the file into storage when the runtime has saved it since the last call. When
  // storage does not take it, the store hears of it (the player is told progress is not
  // saved), and the copy is tried again every kFramesBetweenTries calls until it goes in.
  void sync(Preferences& preferences);

  static constexpr int kFramesBetweenTries = 30;

 private:
  std::filesystem::path file_;
  std::string last_text_;
  ino_t last_node_ = 0;
  bool unstored_ = false;
  int frames_to_retry_ = 0;
};

}  // namespace podium::web
