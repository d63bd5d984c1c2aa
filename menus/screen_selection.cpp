// The melody list (three tiers of four entries) and the instrument panel.
#include <array>
#include <string>

#include "core/core_button.h"
#include "melody/melody_catalogue.h"
#include "menus/chose_levels.h"
#include "menus/missing_samples_notice.h"
#include "menus/scene_names.h"
#include "menus/screen_parts.h"
#include "menus/screen_widgets.h"
#include "menus/tier_sprites.h"
#include "platform/scale_tween.h"

namespace podium::screen {

namespace {

// The three characters before a title in its entry's label: the slot counted from 1.
std::string entry_prefix(int slot) {
  const int n = slot + 1;
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10) + " ";
}

Object& make_entry(Scene& scene, Object& panel, const MelodyRow& row, Vec2 position) {
  const int d = depth::kMelodyList;
  Button& button =
      make_button(scene, panel, scene_names::melody_entry(row.slot), position, {400, 84}, d + 1);
  Object& entry = button.object();
  entry.add_component<Core_button>();
  // Child 0: highlight, 1: title label, 2: tier badge, 3: completion mark.
  make_sprite(scene, entry, "Highlight", {0, 0}, "highlight", {410, 94}, d + 2)
      .object()
      .set_active(false);
  Label& title = make_label(scene, entry, "Title", {22, 0},
                            entry_prefix(row.slot) + std::string(row.title), 17, d + 3, {318, 60});
  title.set_align(Label::Align::Left);
  // Inside the entry's frame, left of the title.
  make_sprite(scene, entry, "Tier", {-164, 0}, tier_sprite(row.tier), {30, 12}, d + 3);
  make_sprite(scene, entry, "Completed", {178, 0}, "check_mark", {36, 36}, d + 3)
      .object()
      .set_active(false);
  return entry;
}

}  // namespace

void build_melody_list(Runtime& runtime, ScreenParts& parts) {
  Scene& scene = runtime.scene();
  Object& panel = make_object(scene, *parts.canvas, "ChoseMelodyPanel", {0, 0});
  panel.set_active(false);
  const int d = depth::kMelodyList;
  make_backdrop(scene, panel, "Backdrop", "panel", d);
  make_label(scene, panel, "Heading", {0, 300}, "Choose a melody", 44, d + 1, {800, 60})
      .set_bold(true);
  constexpr std::array<float, 3> kColumns{-420, 0, 420};
  for (MelodyTier tier : {MelodyTier::Low, MelodyTier::Middle, MelodyTier::Hard}) {
    const float x = kColumns[static_cast<std::size_t>(tier)];
    make_sprite(scene, panel, "TierBadge", {x - 80, 220}, tier_sprite(tier), {110, 34}, d + 1);
    make_label(scene, panel, "TierName", {x + 40, 220}, std::string(melody_tier_name(tier)), 30,
               d + 1, {160, 40})
        .set_bold(true);
  }
  int row_in_tier[3] = {0, 0, 0};
  for (const MelodyRow& row : melody_catalogue()) {
    const auto column = static_cast<std::size_t>(row.tier);
    const float y = 130.0f - 100.0f * static_cast<float>(row_in_tier[column]++);
    parts.entries.emplace_back(make_entry(scene, panel, row, {kColumns[column], y}));
  }
  // The player's own melodies open on a page of their own, from below the three tiers.
  parts.player_page_button = make_button(scene, panel, scene_names::kPlayerMelodiesButton,
                                         {0, -250}, {460, 76}, d + 1, "button", "Your melodies");
  parts.melody_back = make_button(scene, panel, scene_names::kMelodyBackButton, {-570, 300},
                                  {80, 80}, d + 1, "icon_back", "", '\x1b');
  parts.melody_panel = panel;
}

void build_instrument_panel(Runtime& runtime, ScreenParts& parts) {
  Scene& scene = runtime.scene();
  Object& panel = make_object(scene, *parts.canvas, "ChoseInstrumentPanel", {0, 0});
  panel.set_active(false);
  const int d = depth::kInstrumentPanel;
  // A clear backdrop keeps the melody list behind the panel from taking presses.
  make_backdrop(scene, panel, "Backdrop", "", d).set_color({0, 0, 0, 0});
  make_sprite(scene, panel, "Frame", {0, 0}, "panel", {1040, 600}, d);
  make_label(scene, panel, "Heading", {0, 250}, "Choose an instrument", 40, d + 1, {700, 50})
      .set_bold(true);
  // The melody the instrument is chosen for.
  Label& chosen = make_label(scene, panel, "ChosenMelody", {0, 207}, "", 24, d + 1, {800, 32});
  chosen.set_color({0.96f, 0.85f, 0.51f, 1});
  parts.chosen_melody_label = chosen.object();

  struct Choice {
    const char* name;
    const char* picture;
    char shortcut;
  };
  constexpr std::array<Choice, 3> kChoices{{
      {scene_names::kPiano, "inst_piano", '1'},
      {scene_names::kHarpsichord, "inst_harpsichord", '2'},
      {scene_names::kOrgan, "inst_organ", '3'},
  }};
  std::array<ObjectRef, 3> pictures;
  for (std::size_t k = 0; k < kChoices.size(); ++k) {
    const Choice& c = kChoices[k];
    Button& button =
        make_button(scene, panel, c.name, {-320.0f + 320.0f * static_cast<float>(k), 40},
                    {280, 300}, d + 1, "button", "", c.shortcut);
    Object& object = button.object();
    // Child 0: highlight (on for the piano), 1: picture with its tween, 2: name.
    make_sprite(scene, object, "Highlight", {0, 0}, "highlight", {296, 316}, d + 2)
        .object()
        .set_active(k == 0);
    Object& picture =
        make_sprite(scene, object, "Picture", {0, 30}, c.picture, {180, 180}, d + 3).object();
    ScaleTween& tween = picture.add_component<ScaleTween>();
    // Reverse shows the chosen instrument enlarged, forward lets the others recede.
    tween.from = {1.1f, 1.1f, 1};
    tween.to = {0.8f, 0.8f, 1};
    tween.duration = 0.2f;
    // On the tile's face, above its bottom frame.
    make_label(scene, object, "Name", {0, -82}, c.name, 28, d + 3, {240, 36});
    pictures[k] = picture;
    parts.instrument_buttons[k] = button;
  }
  for (const Ref<Button>& button : parts.instrument_buttons) {
    ChoseLevels& levels = button->object().add_component<ChoseLevels>();
    levels.pinst = pictures[0];
    levels.hinst = pictures[1];
    levels.oinst = pictures[2];
  }

  parts.play_button = make_button(scene, panel, scene_names::kPlayButton, {0, -190}, {300, 84},
                                  d + 1, "button", "Play", '\r');
  parts.play_button->object().add_component<Core_button>();
  parts.instrument_close = make_button(scene, panel, scene_names::kInstrumentCloseButton,
                                       {470, 250}, {70, 70}, d + 1, "icon_close", "", '\x1b');
  // Why a melody cannot be played: light on the dark panel, inside its frame.
  Label& message = make_label(scene, panel, "Message", {0, -255}, "", 22, d + 2, {960, 36});
  message.set_color({1.0f, 0.72f, 0.62f, 1});
  message.set_bold(true);
  parts.message_label = message.object();
  // Under the instruments: when the chosen one's sounds are missing.
  Label& sounds = make_label(scene, panel, "SoundsNotice", {0, -128}, "", 20, d + 2, {900, 30});
  sounds.set_color({1.0f, 0.72f, 0.62f, 1});
  sounds.set_bold(true);
  panel.add_component<MissingSamplesNotice>().label = sounds;
  parts.instrument_panel = panel;
}

}  // namespace podium::screen
