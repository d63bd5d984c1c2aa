#include "app/bots/play_session.h"

#include <charconv>
#include <chrono>
#include <iostream>
#include <stdexcept>

#include "app/bots/bot.h"
#include "app/bots/play_tally.h"
#include "core/preference_keys.h"
#include "melody/exg.h"
#include "melody/melody_catalogue.h"
#include "menus/game_screen.h"
#include "menus/instrument_tables.h"
#include "menus/player_melody_page.h"
#include "menus/scene_names.h"
#include "platform/headless/headless_backend.h"
#include "platform/label.h"

namespace podium {

namespace {

const MelodyRow& find_melody(const std::string& melody) {
  int slot = -1;
  const auto [end, error] = std::from_chars(melody.data(), melody.data() + melody.size(), slot);
  if (!melody.empty() && error == std::errc() && end == melody.data() + melody.size()) {
    if (slot < 0 || slot >= kMelodyCount)
      throw std::invalid_argument("melody slot " + melody + " is not 0 to 11");
    return melody_by_slot(slot);
  }
  if (const MelodyRow* row = find_melody_by_title(melody)) return *row;
  throw std::invalid_argument("no melody titled \"" + melody + "\"");
}

// The groups a performance judges: runs of up to three notes with one start time.
std::int64_t count_groups(const std::vector<staff>& notes) {
  std::int64_t groups = 0;
  for (std::size_t k = 0; k < notes.size();) {
    std::size_t size = 1;
    while (size < 3 && k + size < notes.size() &&
           notes[k + size].start_time() == notes[k].start_time())
      ++size;
    k += size;
    ++groups;
  }
  return groups;
}

class Session : public PlayView {
 public:
  Session(Runtime& runtime, HeadlessBackend& backend, MainScript& game)
      : runtime_(runtime), backend_(backend), game_(game) {}

  Runtime& runtime() override { return runtime_; }
  MainScript& game() override { return game_; }
  void tap(const Object& target) override {
    held_ = tap_position(target);
    backend_.pointer_down(*held_);
  }

  // One frame, releasing the pointer of a tap begun the frame before.
  void frame() {
    backend_.run_frame();
    releasing_ = false;
    if (held_) {
      backend_.pointer_up(*held_);
      held_.reset();
      releasing_ = true;
    }
  }
  // A tap lasts until its release has been delivered.
  bool tapping() const { return held_.has_value() || releasing_; }

  // Taps the object and runs frames until the tap is complete.
  void click(const std::string& name) {
    Object* target = runtime_.scene().find(name);
    if (!target) throw std::logic_error("the game screen has no \"" + name + "\"");
    tap(*target);
    frame();
    frame();
  }

 private:
  Runtime& runtime_;
  HeadlessBackend& backend_;
  MainScript& game_;
  std::optional<Vec2> held_;
  bool releasing_ = false;
};

// Opens "Your melodies", turns to the page that lists the file and clicks its entry. False,
// with the report's error set, when the page does not list it or it cannot be played.
bool choose_player_melody(Session& session, const std::string& file_name, PlayReport& report) {
  session.click(scene_names::kPlayerMelodiesButton);
  Object* page_object = session.runtime().scene().find(scene_names::kPlayerMelodyPage);
  if (!page_object) throw std::logic_error("the game screen has no page of the player's melodies");
  const PlayerMelodyPage& page = page_object->component<PlayerMelodyPage>();
  const int index = page.find(file_name);
  if (index < 0) {
    report.error = "\"" + file_name + "\" is not among the melodies its folder lists";
    return false;
  }
  const PlayerMelody& melody = *page.melodies()[static_cast<std::size_t>(index)];
  report.melody = melody.title;
  if (!melody.playable()) {
    report.error = "\"" + melody.title + "\" cannot be played: " + melody.problem;
    return false;
  }
  while (page.page() < index / PlayerMelodyPage::kEntriesPerPage)
    session.click(scene_names::kPlayerMelodyNextButton);
  session.click(scene_names::player_melody_entry(index % PlayerMelodyPage::kEntriesPerPage));
  return true;
}

}  // namespace

PlayReport play_headless(const PlayOptions& options) {
  const bool own = !options.melody_file.empty();
  const MelodyRow* row = own ? nullptr : &find_melody(options.melody);
  if (own && !is_player_melody_file(options.melody_file))
    throw std::invalid_argument("\"" + options.melody_file.string() +
                                "\" is not a .mid, .midi or .txt file");
  const auto instrument = instrument_by_folder(options.instrument);
  if (!instrument)
    throw std::invalid_argument("unknown instrument \"" + options.instrument +
                                "\" (use piano, harpsichord or organ)");
  std::unique_ptr<Bot> bot = make_bot(options.bot);
  const auto wall_start = std::chrono::steady_clock::now();

  PlayReport report;
  const std::string file_name = options.melody_file.filename().string();
  report.melody = own ? file_name : std::string(row->title);
  report.instrument = options.instrument;
  report.bot = options.bot;

  RuntimeOptions runtime_options;
  runtime_options.asset_roots = options.asset_roots;
  runtime_options.preferences_file = options.preferences_file;
  Runtime runtime(std::move(runtime_options));
  // The one JSON line is the output; only what the player must act on goes to standard error.
  runtime.log().set_sink([](std::string_view line) {
    if (line.rfind("preferences:", 0) == 0) std::cerr << "podium: " << line << '\n';
  });
  HeadlessBackend backend(runtime, 50);
  // The tally comes first, so that it sees each judgement before the game controller.
  PlayTally& tally = runtime.scene().create("PlayTally").add_component<PlayTally>();
  tally.number = -1;
  GameScreenOptions screen;
  if (own)
    screen.player_melody_folder = std::filesystem::absolute(options.melody_file).parent_path();
  MainScript& game = build_game_screen(runtime, screen);
  tally.game = &game;
  Session session(runtime, backend, game);

  session.frame();  // starts the scene
  session.click(scene_names::kMenuPlayButton);
  bool chosen = true;
  if (own) {
    chosen = choose_player_melody(session, file_name, report);
  } else {
    session.click(scene_names::melody_entry(row->slot));
  }
  if (chosen) {
    session.click(std::string(instrument->name));
    session.click(scene_names::kPlayButton);
  }

  const std::uint64_t steps_before = runtime.clock().fixed_step_count();
  const double sim_before = backend.simulated_seconds();
  if (!chosen) {
    // The report already says why.
  } else if (!game.isPlay) {
    report.error = game.MelodyMessageLabel->component<Label>().text();
  } else {
    report.groups = count_groups(exg::midi_list);
    const double end = sim_before + options.max_seconds;
    while (!game.WinLosePanel->active_self() && backend.simulated_seconds() < end) {
      if (!session.tapping()) bot->act(session);
      session.frame();
    }
    if (game.WinLosePanel->active_self())
      report.result = game.WinLosePanel->child(4).component<Label>().text();
  }
  report.hits = tally.hits;
  report.misses = tally.misses();
  report.wrong_presses = tally.wrong_presses;
  report.fixed_steps = runtime.clock().fixed_step_count() - steps_before;
  report.sim_seconds = backend.simulated_seconds() - sim_before;
  for (const std::string& line : runtime.log().lines())
    if (line.rfind(Runtime::kFaultLinePrefix, 0) == 0) ++report.faults;
  report.prefs_saved = runtime.preferences().save();
  report.completion_stored =
      report.prefs_saved &&
      runtime.preferences().get_int(own ? prefs::player_completion_key(file_name)
                                        : prefs::completion_key(row->title)) == 1;
  report.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  return report;
}

}  // namespace podium
