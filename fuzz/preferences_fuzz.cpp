// The preference decoder: any text decodes or is refused without a crash, and what decodes
// survives an encode/decode round trip unchanged (floats bit for bit, NaN as NaN).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/preferences.h"

namespace {

using podium::Preferences;

bool same(const Preferences::Value& a, const Preferences::Value& b) {
  if (a.index() != b.index()) return false;
  if (const auto* i = std::get_if<std::int32_t>(&a)) return *i == std::get<std::int32_t>(b);
  const float x = std::get<float>(a);
  const float y = std::get<float>(b);
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
  return std::memcmp(&x, &y, sizeof x) == 0;
}

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto values = Preferences::decode(text);
  if (!values) return 0;
  const std::string encoded = Preferences::encode(*values);
  const auto again = Preferences::decode(encoded);
  if (!again) fault("an encoded store does not decode");
  if (again->size() != values->size()) fault("the round trip changed the number of keys");
  for (const auto& [key, value] : *values) {
    const auto it = again->find(key);
    if (it == again->end()) fault("the round trip lost a key");
    if (!same(value, it->second)) fault("the round trip changed a value");
  }
  if (Preferences::encode(*again) != encoded) fault("encoding is not stable");
  return 0;
}
