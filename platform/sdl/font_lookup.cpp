#include "platform/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <memory>

namespace podium::sdl {

namespace {
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
}  // namespace

std::optional<FontFile> find_font(const std::string& family, bool bold) {
  if (!FcInit()) return std::nullopt;
  Pattern wanted(FcPatternCreate());
  if (!wanted) return std::nullopt;
  const auto* name = reinterpret_cast<const FcChar8*>(family.c_str());
  FcPatternAddString(wanted.get(), FC_FAMILY, name);
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, wanted.get(), &result));
  if (!match) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
    return std::nullopt;
  FontFile found;
  found.path = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
  FcChar8* matched_family = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matched_family) == FcResultMatch &&
      matched_family)
    found.exact = ::strcasecmp(reinterpret_cast<const char*>(matched_family), family.c_str()) == 0;
  return found;
}

}  // namespace podium::sdl
