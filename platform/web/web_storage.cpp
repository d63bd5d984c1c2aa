#include "platform/web/web_storage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

#include "platform/preferences.h"

// clang-format off
EM_JS(char*, podium_js_storage_get, (const char* key), {
  const text = Podium.storageGet(UTF8ToString(key));
  return text === null ? 0 : Podium.newString(text);
});
EM_JS(int, podium_js_storage_set, (const char* key, const char* text), {
  return Podium.storageSet(UTF8ToString(key), UTF8ToString(text)) ? 1 : 0;
});
EM_JS(char*, podium_js_storage_keys, (const char* prefix), {
  return Podium.newString(Podium.storageKeys(UTF8ToString(prefix)).join("\n"));
});
// clang-format on

namespace podium::web {

namespace {
struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

bool WebStorage::put(const std::string& key, const std::string& text) {
  return podium_js_storage_set(key.c_str(), text.c_str()) != 0;
}

std::optional<std::string> WebStorage::get(const std::string& key) {
  const std::unique_ptr<char, FreeDeleter> stored(podium_js_storage_get(key.c_str()));
  if (!stored) return std::nullopt;
  return std::string(stored.get());
}

std::vector<std::string> WebStorage::keys_under(const std::string& prefix) {
  const std::unique_ptr<char, FreeDeleter> joined(podium_js_storage_keys(prefix.c_str()));
  std::vector<std::string> keys;
  std::string_view rest = joined ? joined.get() : "";
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    keys.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return keys;
}

void WebStorage::restore(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::unique_ptr<char, FreeDeleter> stored(podium_js_storage_get(kKey));
  if (stored) std::ofstream(file, std::ios::binary | std::ios::trunc) << stored.get();
}

void WebStorage::keep_aside(Preferences& preferences) {
  const std::filesystem::path& aside = preferences.kept_aside();
  if (aside.empty()) return;
  const std::string key =
      (std::filesystem::path(kKey).parent_path() / aside.filename()).generic_string();
  if (podium_js_storage_set(key.c_str(), read_all(aside).c_str()) == 0)
    preferences.refuse("could not be kept as " + key + " in the browser's storage");
}

WebStorage::WebStorage(std::filesystem::path file) : file_(std::move(file)) {
  struct stat now {};
  if (::stat(file_.c_str(), &now) != 0) return;
  last_node_ = now.st_ino;
  last_text_ = read_all(file_);
}

void WebStorage::sync(Preferences& preferences) {
  // The runtime saves by renaming a new file over the old one: a changed file is a new node.
  struct stat now {};
  if (::stat(file_.c_str(), &now) == 0 && now.st_ino != last_node_) {
    last_node_ = now.st_ino;
    std::string text = read_all(file_);
    if (text != last_text_) {
      last_text_ = std::move(text);
      unstored_ = true;
      frames_to_retry_ = 0;
    }
  }
  if (!unstored_ || frames_to_retry_-- > 0) return;
  if (podium_js_storage_set(kKey, last_text_.c_str()) != 0) {
    unstored_ = false;
    preferences.copy_succeeded();
  } else {
    // Full or refused storage: the text stays in the page and goes in at a later try.
    frames_to_retry_ = kFramesBetweenTries;
    preferences.copy_failed("the browser's storage did not take the text");
  }
}

}  // namespace podium::web
