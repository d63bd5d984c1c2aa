#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace podium {

class Log;

// The player's stored values: integers and floats under text keys. Reading an absent key, or
// a key that holds the other type, gives 0. With a file, every change is written to it
// atomically by save() (a temporary file flushed to disk, then renamed over the old one), so
// a crash leaves either the old or the new file. A file that cannot be read is kept aside
// under another name, reported in one log line, and the store starts empty.
class Preferences {
 public:
  // No file: values live in memory only.
  Preferences() = default;
  explicit Preferences(std::filesystem::path file, Log* log = nullptr);

  std::int32_t get_int(std::string_view key) const;
  float get_float(std::string_view key) const;
  bool has_key(std::string_view key) const { return values_.contains(key); }
  void set_int(std::string key, std::int32_t value);
  void set_float(std::string key, float value);
  void delete_all();

  bool dirty() const { return dirty_; }
  // Writes the file if anything changed since the last save. Returns false (and logs) when
  // the write failed; the values stay in memory and the next save tries again.
  bool save();
  const std::filesystem::path& file() const { return file_; }

  // The file's text for a set of values, and the values of a text (nullopt when broken).
  using Value = std::variant<std::int32_t, float>;
  using Values = std::map<std::string, Value, std::less<>>;
  static std::string encode(const Values& values);
  static std::optional<Values> decode(std::string_view text);

 private:
  void load();
  void remove_stale_temporaries() const;

  std::filesystem::path file_;
  Log* log_ = nullptr;
  Values values_;
  bool dirty_ = false;
};

}  // namespace podium
