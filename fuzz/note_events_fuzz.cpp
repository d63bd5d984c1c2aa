// The note-event parser against the plain reference scan: on every input they must agree on
// everything a parse writes, faults included.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/melody/melody_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The state before the parse is one of two: the parser must leave what it does not write.
  const podium::reference::State before = podium::testing::seed_state(size % 2 == 0 ? 1 : 2);
  const podium::testing::FastResult fast = podium::testing::parse_fast(text, before);
  const podium::reference::State slow = podium::reference::parse(text, before);
  const std::string difference = podium::testing::difference(fast.state, slow);
  if (!difference.empty()) {
    std::fprintf(stderr, "the parser and the reference scan differ: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
