#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/object.h"

namespace podium {

class Log;

// Loads resources by path: texts ("<path>.txt"), audio clips ("<path>.wav") and object
// templates (registered in code). Files are looked up under the asset roots in order; a path
// that would leave its root (an absolute path, a ".." part, a link pointing outside) is
// refused and counts as missing. Loaded resources are cached until released. A file larger
// than its kind's limit is refused before it is read, logged, and counts as missing.
class Resources {
 public:
  enum class Kind { None, Text, Audio, Template };
  static constexpr std::size_t kMaxTextBytes = std::size_t{4} << 20;
  static constexpr std::size_t kMaxAudioBytes = std::size_t{64} << 20;

  explicit Resources(std::vector<std::filesystem::path> roots = {}, Log* log = nullptr);
  void add_root(std::filesystem::path root);
  void set_log(Log* log) { log_ = log; }

  // nullptr when missing or of another kind.
  std::shared_ptr<const std::string> load_text(std::string_view path);
  std::shared_ptr<const AudioClip> load_audio(std::string_view path);
  const Object* load_template(std::string_view path);
  // The kind of what lies under the path (loading it).
  Kind kind(std::string_view path);
  // Why the last load of the path found a file and refused it ("is larger than ..."); empty
  // when it found none or refused none.
  std::string refusal(std::string_view path) const;

  // Resources made in code; they stay until the loader goes.
  void register_text(std::string path, std::string text);
  void register_audio(std::string path, std::shared_ptr<const AudioClip> clip);
  void register_template(std::string path, std::unique_ptr<Object> prototype);

  // Drops cached files that nothing else holds.
  void release_unused();
  std::size_t file_loads() const { return file_loads_; }

  // Whether a resource path stays inside the roots by its form alone.
  static bool is_safe_path(std::string_view path);

 private:
  using Entry = std::variant<std::shared_ptr<const std::string>, std::shared_ptr<const AudioClip>,
                             std::shared_ptr<const Object>>;
  const Entry* find(std::string_view path);
  std::optional<Entry> load_file(std::string_view path);
  // A clip of a plain 16-bit file that knows its length from the header and reads its samples
  // when first mixed; nullopt for any other file.
  std::optional<AudioClip> header_only_clip(const std::filesystem::path& file,
                                            std::string_view path) const;
  std::optional<std::filesystem::path> resolve(const std::filesystem::path& root,
                                               std::string_view relative) const;

  std::vector<std::filesystem::path> roots_;
  Log* log_ = nullptr;
  std::map<std::string, Entry, std::less<>> cache_;
  std::map<std::string, Entry, std::less<>> registered_;
  std::map<std::string, bool, std::less<>> missing_;
  std::map<std::string, std::string, std::less<>> refused_;
  mutable std::map<std::filesystem::path, std::filesystem::path> real_folders_;
  std::size_t file_loads_ = 0;
};

}  // namespace podium
