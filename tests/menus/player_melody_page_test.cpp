// The "Your melodies" page: its entries and pages, greyed files, and a player's melody chosen,
// played with its own settings, marked when won and listed again after a stop.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/preference_keys.h"
#include "menus/player_melody_page.h"
#include "platform/button.h"
#include "platform/label.h"
#include "tests/menus/screen_fixture.h"

namespace podium {
namespace {

namespace fs = std::filesystem;

// Twenty-four notes half a second apart.
std::string tune_text(int lowest) {
  std::string text = "480 1 120 4\n";
  for (int k = 0; k < 24; ++k) {
    const std::string n = std::to_string(lowest + k % 7);
    text += std::to_string(480 * k) + " On ch=1 n=" + n + " v=80\n";
    text += std::to_string(480 * k + 240) + " Off ch=1 n=" + n + " v=0\n";
  }
  return text;
}

class PlayerMelodyPageTest : public ScreenTest {
 protected:
  PlayerMelodyPageTest()
      : folder_(fs::temp_directory_path() / ("podium-page-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (int k = 1; k <= 7; ++k)
      std::ofstream(folder_ / ("Tune " + std::to_string(k) + ".txt")) << tune_text(50 + k);
    std::ofstream(folder_ / "zz broken.txt") << "not a header\n";
    GameScreenOptions screen;
    screen.player_melody_folder = folder_;
    start([](Preferences&) {}, screen);
    tap(scene_names::kMenuPlayButton);
    tap(scene_names::kPlayerMelodiesButton);
  }
  ~PlayerMelodyPageTest() override { fs::remove_all(folder_); }
  void TearDown() override {
    for (const std::string& line : runtime.log().lines())
      EXPECT_NE(line.rfind(Runtime::kFaultLinePrefix, 0), 0u) << line;
  }

  PlayerMelodyPage& page() {
    return find(scene_names::kPlayerMelodyPage).component<PlayerMelodyPage>();
  }
  Object& entry(int place) { return find(scene_names::player_melody_entry(place)); }
  std::string title(int place) { return entry(place).child(1).component<Label>().text(); }

  fs::path folder_;
};

TEST_F(PlayerMelodyPageTest, ShowsAPageAtATimeAndGreysAFileThatCannotPlay) {
  EXPECT_TRUE(page().object().active_self());
  EXPECT_TRUE(game->ChoseMelodyPanel->active_self());
  EXPECT_EQ(title(0), "   Tune 1");
  EXPECT_EQ(title(5), "   Tune 6");
  EXPECT_EQ(entry(0).child(4).component<Label>().text(), "0:12");
  EXPECT_TRUE(entry(0).child(2).active_self());
  EXPECT_EQ(entry(0).child(2).component<Sprite>().sprite_name(), "tier_middle");
  EXPECT_FALSE(entry(0).child(3).active_self());
  EXPECT_EQ(page().page_label->component<Label>().text(), "Page 1 of 2");
  EXPECT_FALSE(page().previous_button->active_self());

  tap(scene_names::kPlayerMelodyNextButton);
  EXPECT_EQ(title(0), "   Tune 7");
  EXPECT_EQ(title(1), "   zz broken");
  for (int place = 2; place < PlayerMelodyPage::kEntriesPerPage; ++place)
    EXPECT_FALSE(entry(place).active_self()) << place;
  EXPECT_FALSE(page().next_button->active_self());
  Object& broken = entry(1);
  EXPECT_EQ(broken.component<Button>().state(), Button::State::Disabled);
  EXPECT_FALSE(broken.child(2).active_self());
  EXPECT_TRUE(broken.child(5).active_self());
  EXPECT_EQ(broken.child(5).component<Label>().text().rfind("Cannot be played: line 1", 0), 0u)
      << broken.child(5).component<Label>().text();
  tap(scene_names::player_melody_entry(1));
  EXPECT_FALSE(game->ChoseInstrumentPanel->active_self());

  tap(scene_names::kPlayerMelodyPreviousButton);
  EXPECT_EQ(title(0), "   Tune 1");
  tap(scene_names::kPlayerMelodyBackButton);
  EXPECT_FALSE(page().object().active_self());
  EXPECT_TRUE(game->ChoseMelodyPanel->active_self());
}

TEST_F(PlayerMelodyPageTest, AWonMelodyIsMarkedUnderItsFileNameAndTheStopReturnsToThePage) {
  tap(scene_names::player_melody_entry(1));
  EXPECT_TRUE(game->ChoseInstrumentPanel->active_self());
  EXPECT_TRUE(entry(1).child(0).active_self());
  ASSERT_TRUE(game->ChosenPlayerMelody);
  const PlayerMelody& melody = *game->ChosenPlayerMelody;
  EXPECT_EQ(game->NameMelody, "Tune 2");
  tap(scene_names::kPiano);
  tap(scene_names::kPlayButton);
  ASSERT_TRUE(game->isPlay);
  EXPECT_EQ(game->TEMPO, melody.TEMPO);
  EXPECT_EQ(game->TEMPOxAxis, melody.TEMPOxAxis);
  EXPECT_EQ(exg::midi_list, melody.notes);
  ASSERT_TRUE(game->Maestro);
  EXPECT_EQ(game->Maestro->name().rfind(std::string(melody.conductor), 0), 0u)
      << game->Maestro->name();

  // The last group judged with lives left, after a hit: the result panel stores the win.
  game->GroupsHit = 1;
  game->i = static_cast<std::int32_t>(exg::midi_list.size());
  game->WinLoseOpenPanel();
  EXPECT_EQ(prefs().get_int(prefs::player_completion_key("Tune 2.txt")), 1);
  EXPECT_FALSE(prefs().has_key("Tune 2"));

  // A replay plays the same notes again, at the same settings.
  exg::midi_list.clear();
  tap(scene_names::kResultReplayButton);
  EXPECT_TRUE(game->isPlay);
  EXPECT_EQ(exg::midi_list, melody.notes);
  EXPECT_EQ(game->TEMPOxAxis, melody.TEMPOxAxis);
  EXPECT_EQ(game->GroupsHit, 0) << "the replay starts without a hit";
  game->GroupsHit = 1;
  game->i = static_cast<std::int32_t>(exg::midi_list.size());
  game->WinLoseOpenPanel();
  tap(scene_names::kResultStopButton);
  EXPECT_TRUE(game->ChoseMelodyPanel->active_self());
  EXPECT_TRUE(page().object().active_self());
  backend.run_frame();
  EXPECT_TRUE(entry(1).child(3).active_self());
  EXPECT_FALSE(entry(0).child(3).active_self());

  // A catalogue melody chosen next is the catalogue's again.
  tap(scene_names::kPlayerMelodyBackButton);
  tap(scene_names::melody_entry(0));
  EXPECT_FALSE(game->ChosenPlayerMelody);
  EXPECT_EQ(game->NameMelody, "Fur Elise - Tessarim");
}

// Where the player has no folder to put files in (a browser), the page offers to open a file
// instead, and the line below the heading says what came of it until the page opens again.
class OpeningFilesPageTest : public ScreenTest {
 protected:
  OpeningFilesPageTest()
      : folder_(fs::temp_directory_path() / ("podium-opened-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
  }
  ~OpeningFilesPageTest() override { fs::remove_all(folder_); }
  std::string where() {
    return find(scene_names::kPlayerMelodyPage)
        .component<PlayerMelodyPage>()
        .where_label->component<Label>()
        .text();
  }

  fs::path folder_;
};

TEST_F(OpeningFilesPageTest, OffersAFileForTheFolderAndSaysWhatCameOfIt) {
  int asked = 0;
  GameScreenOptions screen;
  screen.player_melody_folder = folder_;
  screen.player_melody_hint = "Open a file of yours";
  screen.open_melody_file = [&](PlayerMelodyPage& page) {
    ++asked;
    fs::create_directories(folder_);
    std::ofstream(folder_ / "Picked.txt") << tune_text(60);
    page.open();
    page.tell("Added \"Picked\"");
  };
  start([](Preferences&) {}, screen);
  tap(scene_names::kMenuPlayButton);
  tap(scene_names::kPlayerMelodiesButton);
  EXPECT_EQ(where(), "Open a file of yours");
  EXPECT_FALSE(find(scene_names::player_melody_entry(0)).active_self());

  tap(scene_names::kPlayerMelodyOpenButton);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(where(), "Added \"Picked\"");
  Object& entry = find(scene_names::player_melody_entry(0));
  EXPECT_TRUE(entry.active_self());
  EXPECT_EQ(entry.child(1).component<Label>().text(), "   Picked");

  tap(scene_names::kPlayerMelodyBackButton);
  tap(scene_names::kPlayerMelodiesButton);
  EXPECT_EQ(where(), "Open a file of yours");
}

TEST_F(OpeningFilesPageTest, WithAFolderThePageNamesItAndOpensNoFile) {
  GameScreenOptions screen;
  screen.player_melody_folder = folder_;
  screen.player_melody_folder_shown = "~/melodies";
  start([](Preferences&) {}, screen);
  tap(scene_names::kMenuPlayButton);
  tap(scene_names::kPlayerMelodiesButton);
  EXPECT_EQ(where(),
            "Put .mid or note-event .txt files in ~/melodies, or run: podium melody add FILE");
  EXPECT_EQ(runtime.scene().find(scene_names::kPlayerMelodyOpenButton), nullptr);
}

}  // namespace
}  // namespace podium
