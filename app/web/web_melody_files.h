#pragma once

// The player's own melodies in a browser, where they have no folder of their own: a file
// picked from the device is made ready to play as `podium melody add` makes it, written into
// the page's melody folder under a clean name (never replacing one) and kept in the browser's
// storage under "podium/melodies/<file name>". At start every kept melody is written back into
// the folder, so the "Your melodies" page lists it again.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace podium {
class PlayerMelodyPage;
}

namespace podium::web {

// Where the page's melody folder lies in its memory file system.
inline constexpr const char* kMelodyFolder = "/podium/melodies";
// What the "Your melodies" page says in place of a folder.
inline constexpr const char* kMelodyHint =
    "Open a .mid or note-event .txt file: it is kept in this browser";

class WebMelodyFiles {
 public:
  static constexpr const char* kKeyPrefix = "podium/melodies/";

  explicit WebMelodyFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Writes the kept melodies into the folder; call before the page first reads it.
  void restore() const;
  // Opens the browser's file chooser; the file picked is added and `page` told of it.
  void pick(PlayerMelodyPage& page);
  // A file the player picked: its name, and its bytes (none when it was not read, being larger
  // than a melody file may be or unreadable) and size. Adds it when it can be played; returns
  // the line to tell the player either way.
  std::string add(std::string_view file_name, const std::string* bytes, double size) const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace podium::web
