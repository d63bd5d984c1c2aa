#include "app/player_melody_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/paths.h"
#include "core/preference_keys.h"
#include "melody/melody_catalogue.h"
#include "melody/melody_error.h"
#include "melody/player_melody.h"
#include "melody/whole_file.h"
#include "platform/preferences.h"
#include "platform/regular_file.h"

namespace podium {

namespace {

struct AddArguments {
  std::string file;
  std::string title;
  int track = 0;
  std::string folder;
};

struct ListArguments {
  std::string folder;
  std::string prefs;
  std::string assets;
};

std::filesystem::path folder_or_default(const std::string& folder) {
  return folder.empty() ? paths::default_player_melody_folder() : std::filesystem::path(folder);
}

// The stored values, read without touching the file; empty when there is none or it is broken.
Preferences::Values read_preferences(const std::filesystem::path& file) {
  const FileRead read = read_regular_file(file, Preferences::kMaxFileBytes);
  if (!read.ok()) return {};
  return Preferences::decode(read.bytes).value_or(Preferences::Values{});
}

bool won(const Preferences::Values& values, const std::string& key) {
  const auto found = values.find(key);
  return found != values.end() && std::holds_alternative<std::int32_t>(found->second) &&
         std::get<std::int32_t>(found->second) == 1;
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

void list_melodies(const ListArguments& args) {
  const Preferences::Values stored = read_preferences(
      args.prefs.empty() ? paths::default_preferences_file() : std::filesystem::path(args.prefs));
  const std::vector<std::filesystem::path> roots = paths::asset_roots(
      args.assets.empty() ? std::nullopt : std::optional<std::filesystem::path>(args.assets));

  std::cout << "Catalogue\n";
  for (const MelodyRow& row : melody_catalogue()) {
    // The catalogue's own settings give its length; a file that cannot be read shows none.
    std::string length = "-";
    std::string status = "not playable";
    for (const std::filesystem::path& root : roots) {
      const std::filesystem::path file = root / "midi" / (std::string(row.title) + ".txt");
      const FileRead read = read_regular_file(file, kMaxMelodyFileBytes);
      if (!read.ok()) continue;
      try {
        const std::vector<staff> notes = read_note_event_notes(read.bytes, file.string());
        if (!notes.empty()) {
          const auto [first, last] = std::minmax_element(
              notes.begin(), notes.end(),
              [](const staff& a, const staff& b) { return a.start_time() < b.start_time(); });
          length = melody_length_text((last->start_time() - first->start_time()) * row.TEMPOxAxis /
                                      row.TEMPO);
          status = "playable";
        }
      } catch (const MelodyError&) {
      }
      break;
    }
    char slot[16];
    std::snprintf(slot, sizeof slot, "%02d", row.slot + 1);
    std::cout << "  " << slot << "  " << padded(std::string(melody_tier_name(row.tier)), 7)
              << padded(length, 7) << padded(status, 14)
              << padded(won(stored, prefs::completion_key(row.title)) ? "won" : "-", 5) << row.title
              << '\n';
  }

  const std::filesystem::path folder = folder_or_default(args.folder);
  const std::vector<PlayerMelody> own = list_player_melodies(folder);
  std::cout << "Your melodies (" << folder.string() << ")\n";
  if (own.empty()) std::cout << "  none yet: add one with 'podium melody add FILE'\n";
  for (const PlayerMelody& melody : own) {
    if (melody.playable()) {
      std::cout << "      " << padded(std::string(melody_tier_name(melody.tier)), 7)
                << padded(melody_length_text(melody.seconds), 7) << padded("playable", 14)
                << padded(won(stored, prefs::player_completion_key(melody.file_name)) ? "won" : "-",
                          5)
                << melody.title << "  [" << melody.file_name << "]\n";
    } else {
      std::cout << "      " << padded("-", 7) << padded("-", 7) << padded("not playable", 14)
                << padded("-", 5) << melody.title << "  [" << melody.file_name
                << "]: " << melody.problem << '\n';
    }
  }
}

}  // namespace

void add_player_melody_commands(CLI::App& melody) {
  auto add_args = std::make_shared<AddArguments>();
  CLI::App* add = melody.add_subcommand(
      "add", "Copy a MIDI or note-event file into your melody folder, ready to play");
  add->add_option("FILE", add_args->file, "A Standard MIDI File (.mid, .midi) or note-event .txt")
      ->required();
  add->add_option("--title", add_args->title, "The melody's title (default: the file's name)");
  add->add_option("--track", add_args->track,
                  "The MIDI track to play, from 1 (default: the one with the most notes that "
                  "is not drums)")
      ->check(CLI::PositiveNumber);
  add->add_option("--folder", add_args->folder, "The melody folder (default: your own)");
  add->callback([add_args] {
    const std::filesystem::path folder = folder_or_default(add_args->folder);
    try {
      const PlayerMelody added = add_player_melody(
          add_args->file, folder, add_args->title,
          add_args->track > 0 ? MidiTracks::track(add_args->track) : MidiTracks::melody());
      std::cout << "added \"" << added.title << "\" as " << added.path.string() << " ("
                << melody_tier_name(added.tier) << ", " << melody_length_text(added.seconds) << ", "
                << added.groups << " note groups)\n";
    } catch (const MelodyError& error) {
      std::cerr << "error: " << error.what() << '\n';
      throw CLI::RuntimeError(1);
    }
  });

  auto list_args = std::make_shared<ListArguments>();
  CLI::App* list = melody.add_subcommand(
      "list", "The catalogue and your own melodies: tier, length, playable, won");
  list->add_option("--folder", list_args->folder, "The melody folder (default: your own)");
  list->add_option("--prefs", list_args->prefs, "Preference file (default: your own)");
  list->add_option("--assets", list_args->assets, "Folder of the game's assets");
  list->callback([list_args] { list_melodies(*list_args); });
}

}  // namespace podium
