// The "Your melodies" page: a layer over the melody list with the player's own melodies.
#include <string>

#include "menus/game_screen.h"
#include "menus/player_melody_page.h"
#include "menus/scene_names.h"
#include "menus/screen_parts.h"
#include "menus/screen_widgets.h"

namespace podium::screen {

namespace {

// Over the catalogue's entries, below the instrument panel's blur.
constexpr int kPage = depth::kMelodyList + 5;

Object& make_player_entry(Scene& scene, Object& page, int place, Vec2 position) {
  Button& button = make_button(scene, page, scene_names::player_melody_entry(place), position,
                               {1040, 68}, kPage + 1);
  Object& entry = button.object();
  // Child 0: highlight, 1: title, 2: tier badge, 3: completion mark, 4: length, 5: reason.
  make_sprite(scene, entry, "Highlight", {0, 0}, "highlight", {1050, 78}, kPage + 2)
      .object()
      .set_active(false);
  Label& title = make_label(scene, entry, "Title", {-20, 0}, "", 22, kPage + 3, {820, 34});
  title.set_align(Label::Align::Left);
  make_sprite(scene, entry, "Tier", {-470, 0}, "tier_low", {60, 22}, kPage + 3);
  make_sprite(scene, entry, "Completed", {482, 0}, "check_mark", {40, 40}, kPage + 3)
      .object()
      .set_active(false);
  Label& length = make_label(scene, entry, "Length", {400, 0}, "", 22, kPage + 3, {110, 34});
  length.set_align(Label::Align::Right);
  Label& reason = make_label(scene, entry, "Reason", {-6, -15}, "", 16, kPage + 3, {820, 24});
  reason.set_align(Label::Align::Left);
  reason.set_color({1, 0.8f, 0.66f, 1});
  reason.object().set_active(false);
  return entry;
}

}  // namespace

void build_player_melody_page(Runtime& runtime, ScreenParts& parts,
                              const GameScreenOptions& options) {
  const std::filesystem::path& folder = options.player_melody_folder;
  const std::string& shown = options.player_melody_folder_shown.empty()
                                 ? folder.string()
                                 : options.player_melody_folder_shown;
  Scene& scene = runtime.scene();
  Object& page = make_object(scene, *parts.melody_panel, scene_names::kPlayerMelodyPage, {0, 0});
  page.set_active(false);
  // An opaque layer hides the catalogue's page; the panel's frame lies on it.
  make_backdrop(scene, page, "Cover", "", kPage).set_color({0.04f, 0.06f, 0.16f, 1});
  make_backdrop(scene, page, "Backdrop", "panel", kPage);
  make_label(scene, page, "Heading", {0, 300}, "Your melodies", 44, kPage + 1, {800, 60})
      .set_bold(true);
  const bool opens_files = static_cast<bool>(options.open_melody_file);
  const std::string hint = opens_files ? options.player_melody_hint
                                       : "Put .mid or note-event .txt files in " + shown +
                                             ", or run: podium melody add FILE";
  Label& where = make_label(scene, page, "Where", {0, 236}, hint, opens_files ? 22 : 17, kPage + 1,
                            {1100, 30});

  PlayerMelodyPage& list = page.add_component<PlayerMelodyPage>();
  list.folder = folder;
  list.where_label = where.object();
  list.hint = hint;
  if (opens_files) {
    // Across from the back button.
    Ref<Button> open = make_button(scene, page, scene_names::kPlayerMelodyOpenButton, {470, 300},
                                   {220, 64}, kPage + 1, "button", "Open a file");
    open->click_calls.emplace_back([&list, pick = options.open_melody_file] { pick(list); });
    parts.player_page_buttons.push_back(open);
  }
  for (int place = 0; place < PlayerMelodyPage::kEntriesPerPage; ++place) {
    Object& entry =
        make_player_entry(scene, page, place, {0, 170.0f - 80.0f * static_cast<float>(place)});
    Ref<Button> button = entry.component<Button>();
    button->click_calls.emplace_back([&list, place] { list.choose(place); });
    list.entries.emplace_back(entry);
    parts.player_page_buttons.push_back(button);
  }
  Label& empty = make_label(scene, page, "Empty", {0, 60}, "No melodies of your own yet.", 30,
                            kPage + 1, {900, 50});
  list.empty_label = empty.object();

  Ref<Button> back = make_button(scene, page, scene_names::kPlayerMelodyBackButton, {-570, 300},
                                 {80, 80}, kPage + 1, "icon_back", "", '\x1b');
  back->click_calls.emplace_back([&page] { page.set_active(false); });
  Ref<Button> previous = make_button(scene, page, scene_names::kPlayerMelodyPreviousButton,
                                     {-380, -300}, {240, 60}, kPage + 1, "button", "< Previous");
  previous->click_calls.emplace_back([&list] { list.show_page(list.page() - 1); });
  Ref<Button> next = make_button(scene, page, scene_names::kPlayerMelodyNextButton, {380, -300},
                                 {240, 60}, kPage + 1, "button", "Next >");
  next->click_calls.emplace_back([&list] { list.show_page(list.page() + 1); });
  list.previous_button = previous->object();
  list.next_button = next->object();
  list.page_label =
      make_label(scene, page, "PageNumber", {0, -300}, "", 24, kPage + 1, {300, 40}).object();
  parts.player_page_buttons.insert(parts.player_page_buttons.end(), {back, previous, next});

  parts.player_page_button->click_calls.emplace_back([&page, &list] {
    page.set_active(true);
    list.open();
  });
  parts.player_page = page;
}

}  // namespace podium::screen
