#include "app/paths.h"

#include <cstdlib>
#include <string>

namespace podium::paths {

namespace {

std::filesystem::path from_env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::filesystem::path default_preferences_file() {
  std::filesystem::path data = from_env("XDG_DATA_HOME");
  if (data.empty()) {
    const std::filesystem::path home = from_env("HOME");
    data = (home.empty() ? std::filesystem::path(".") : home) / ".local" / "share";
  }
  return data / "podium" / "preferences";
}

std::vector<std::filesystem::path> asset_roots(const std::optional<std::filesystem::path>& assets) {
  std::vector<std::filesystem::path> roots;
  roots.push_back(assets ? *assets : std::filesystem::path(PODIUM_ASSETS_DIR));
  const std::filesystem::path generated = PODIUM_GENERATED_ASSETS_DIR;
  std::error_code error;
  if (!generated.empty() && std::filesystem::is_directory(generated, error))
    roots.push_back(generated);
  return roots;
}

}  // namespace podium::paths
