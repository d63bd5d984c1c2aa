#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace podium {

// A piece of untrusted text for a message, short and printable: in double quotes, at most
// `max_bytes` bytes of the text, each byte outside printable ASCII (and each quote and
// backslash) escaped as \xNN, \" or \\, and "..." after the closing quote when the text was cut.
std::string quoted_excerpt(std::string_view text, std::size_t max_bytes = 32);

}  // namespace podium
