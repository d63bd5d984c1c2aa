#include "menus/player_melody_page.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "core/preference_keys.h"
#include "menus/tier_sprites.h"
#include "performance/main_script.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace podium {

namespace {
constexpr Color kText{1, 1, 1, 1};
constexpr Color kGreyText{0.62f, 0.62f, 0.66f, 1};
}  // namespace

void PlayerMelodyPage::open() {
  // The folder is made the first time it is shown, so the player finds where to put files.
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  melodies_.clear();
  for (PlayerMelody& melody : list_player_melodies(folder))
    melodies_.push_back(std::make_shared<const PlayerMelody>(std::move(melody)));
  show_page(page_);
  if (where_label) where_label->component<Label>().set_text(hint);
}

void PlayerMelodyPage::tell(const std::string& line) {
  if (where_label) where_label->component<Label>().set_text(line);
}

int PlayerMelodyPage::page_count() const {
  const int count = static_cast<int>(melodies_.size());
  return std::max(1, (count + kEntriesPerPage - 1) / kEntriesPerPage);
}

int PlayerMelodyPage::find(std::string_view file_name) const {
  for (std::size_t k = 0; k < melodies_.size(); ++k)
    if (melodies_[k]->file_name == file_name) return static_cast<int>(k);
  return -1;
}

void PlayerMelodyPage::show_page(int page) {
  page_ = std::clamp(page, 0, page_count() - 1);
  for (std::size_t slot = 0; slot < entries.size(); ++slot) {
    Object& entry = *entries[slot];
    const std::size_t index = static_cast<std::size_t>(page_) * kEntriesPerPage + slot;
    if (index >= melodies_.size()) {
      entry.set_active(false);
      continue;
    }
    const PlayerMelody& melody = *melodies_[index];
    const bool playable = melody.playable();
    entry.set_active(true);
    entry.child(0).set_active(false);
    entry.component<Button>().set_state(playable ? Button::State::Normal : Button::State::Disabled);
    Label& title = entry.child(1).component<Label>();
    // Three characters before the title, as on every melody entry.
    title.set_text("   " + melody.title);
    title.set_color(playable ? kText : kGreyText);
    entry.child(1).set_local_position({-20, playable ? 0.0f : 11.0f, 0});
    Object& badge = entry.child(2);
    badge.set_active(playable);
    badge.component<Sprite>().set_sprite_name(tier_sprite(melody.tier));
    Label& length = entry.child(4).component<Label>();
    length.set_text(playable ? melody_length_text(melody.seconds) : "");
    Object& reason = entry.child(5);
    reason.set_active(!playable);
    reason.component<Label>().set_text(playable ? "" : "Cannot be played: " + melody.problem);
  }
  page_label->component<Label>().set_text("Page " + std::to_string(page_ + 1) + " of " +
                                          std::to_string(page_count()));
  page_label->set_active(page_count() > 1);
  previous_button->set_active(page_ > 0);
  next_button->set_active(page_ + 1 < page_count());
  empty_label->set_active(melodies_.empty());
  show_marks();
}

void PlayerMelodyPage::choose(int slot) {
  const std::size_t index =
      static_cast<std::size_t>(page_) * kEntriesPerPage + static_cast<std::size_t>(slot);
  if (!game || slot < 0 || index >= melodies_.size() || !melodies_[index]->playable()) return;
  for (const ObjectRef& entry : entries) entry->child(0).set_active(false);
  game->ChosePlayerMelody(*entries.at(static_cast<std::size_t>(slot)), melodies_[index]);
}

void PlayerMelodyPage::on_frame() {
  show_marks();
}

void PlayerMelodyPage::show_marks() {
  const Preferences& store = runtime().preferences();
  for (std::size_t slot = 0; slot < entries.size(); ++slot) {
    const std::size_t index = static_cast<std::size_t>(page_) * kEntriesPerPage + slot;
    const bool won = index < melodies_.size() && melodies_[index]->playable() &&
                     store.get_int(prefs::player_completion_key(melodies_[index]->file_name)) == 1;
    Object& mark = entries[slot]->child(3);
    if (mark.active_self() != won) mark.set_active(won);
  }
}

}  // namespace podium
