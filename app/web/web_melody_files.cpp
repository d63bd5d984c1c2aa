#include "app/web/web_melody_files.h"

#include <emscripten.h>

#include <fstream>
#include <system_error>

#include "melody/melody_catalogue.h"
#include "melody/melody_error.h"
#include "melody/player_melody.h"
#include "melody/whole_file.h"
#include "menus/player_melody_page.h"
#include "platform/web/web_storage.h"

// clang-format off
EM_JS(void, podium_js_pick_melody_file, (podium::web::WebMelodyFiles* files,
                                         podium::PlayerMelodyPage* page, double most), {
  Podium.pickFile(".mid,.midi,.txt,audio/midi,audio/x-midi,text/plain", most,
                  (name, bytes, size) => {
    const at = bytes ? _malloc(Math.max(1, bytes.length)) : 0;
    if (bytes) HEAPU8.set(bytes, at);
    const title = Podium.newString(name);
    Module._podium_web_melody_picked(files, page, title, at, bytes ? bytes.length : -1, size);
    _free(title);
    if (at) _free(at);
  });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void podium_web_melody_picked(podium::web::WebMelodyFiles* files,
                                                              podium::PlayerMelodyPage* page,
                                                              const char* name, const char* bytes,
                                                              int length, double size) {
  const std::string read = length >= 0 ? std::string(bytes, static_cast<std::size_t>(length)) : "";
  const std::string line = files->add(name ? name : "", length >= 0 ? &read : nullptr, size);
  page->open();
  page->tell(line);
}

namespace podium::web {

namespace {

// A picked file's name as a line shows it: printable, and not too long to read.
std::string shown(std::string_view file_name) {
  return "\"" + clean_melody_stem(file_name) + "\"";
}

// The first "<stem>.txt", "<stem> 2.txt"... not yet in `folder`.
std::filesystem::path free_name(const std::filesystem::path& folder, const std::string& stem) {
  std::error_code error;
  for (int n = 1;; ++n) {
    const std::filesystem::path target =
        folder / ((n == 1 ? stem : stem + " " + std::to_string(n)) + ".txt");
    if (!std::filesystem::exists(target, error)) return target;
  }
}

}  // namespace

void WebMelodyFiles::restore() const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  const std::string prefix = kKeyPrefix;
  for (const std::string& key : WebStorage::keys_under(prefix)) {
    const std::filesystem::path name = key.substr(prefix.size());
    // Only a plain file name of a melody: nothing stored can reach outside the folder.
    if (name.empty() || name != name.filename() || name.string().starts_with(".") ||
        !is_player_melody_file(name))
      continue;
    if (const auto text = WebStorage::get(key))
      std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc) << *text;
  }
}

void WebMelodyFiles::pick(PlayerMelodyPage& page) {
  podium_js_pick_melody_file(this, &page, static_cast<double>(kMaxMelodyFileBytes));
}

std::string WebMelodyFiles::add(std::string_view file_name, const std::string* bytes,
                                double size) const {
  const std::filesystem::path source{std::string(file_name)};
  if (!is_player_melody_file(source))
    return shown(file_name) + " is not a melody: open a .mid, .midi or note-event .txt file";
  if (!bytes) {
    if (size > static_cast<double>(kMaxMelodyFileBytes))
      return shown(file_name) + " is too large: a melody file holds at most 4 MiB";
    return shown(file_name) + " could not be read";
  }
  std::string text;
  try {
    text = playable_melody_text(*bytes, source.filename(), MidiTracks::melody());
  } catch (const MelodyError& error) {
    return shown(file_name) + " cannot be played: " + error.problem();
  }
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  const std::filesystem::path target =
      free_name(folder_, clean_melody_stem(source.stem().string()));
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) return shown(file_name) + " could not be added";
  const PlayerMelody added = player_melody_from_text(text, target.filename().string());
  const std::string what = "\"" + added.title + "\" (" + std::string(melody_tier_name(added.tier)) +
                           ", " + melody_length_text(added.seconds) + ")";
  if (!WebStorage::put(kKeyPrefix + target.filename().string(), text))
    return "Added " + what + " for this visit only: the browser would not keep it";
  return "Added " + what;
}

}  // namespace podium::web
