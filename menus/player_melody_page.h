#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "melody/player_melody.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ref.h"

namespace podium {

class MainScript;

// The "Your melodies" page of the melody list: the melodies in the player's folder, a page of
// entries at a time. Each entry shows the title, the length and the tier badge, and the
// completion mark once won; a file that cannot be played is greyed, with its reason, and takes
// no click. The folder is read again each time the page opens.
class PlayerMelodyPage : public Cloneable<PlayerMelodyPage> {
 public:
  static constexpr int kEntriesPerPage = 6;

  std::filesystem::path folder;
  MainScript* game = nullptr;
  // Set by the screen builder. Entry children: 0 highlight, 1 title, 2 tier badge,
  // 3 completion mark, 4 length, 5 reason.
  std::vector<ObjectRef> entries;
  ObjectRef page_label, previous_button, next_button, empty_label;
  // The line below the heading: `hint` when the page opens, or what tell() says.
  ObjectRef where_label;
  std::string hint;

  // Reads the folder and shows the page (kept when it still exists), with the hint.
  void open();
  // Shows `line` in place of the hint until the page opens again.
  void tell(const std::string& line);
  // Shows page `page` (clamped to the pages there are).
  void show_page(int page);
  int page() const { return page_; }
  int page_count() const;
  const std::vector<std::shared_ptr<const PlayerMelody>>& melodies() const { return melodies_; }
  // The index of the melody with this file name, or -1.
  int find(std::string_view file_name) const;
  // The entry at `slot` of the page shown was clicked.
  void choose(int slot);

  // Keeps the completion marks of the entries shown up to date.
  void on_frame() override;

 private:
  void show_marks();

  std::vector<std::shared_ptr<const PlayerMelody>> melodies_;
  int page_ = 0;
};

}  // namespace podium
