// The reference of the parser rows: reads a file with plain read(2) calls and counts its line
// feeds with memchr, the speed of the disk cache and memory.  line_count FILE
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int file = open(argv[1], O_RDONLY);
  if (file < 0) return 1;
  std::vector<char> buffer(1 << 20);
  unsigned long long lines = 0;
  for (;;) {
    const ssize_t got = read(file, buffer.data(), buffer.size());
    if (got <= 0) break;
    const char* at = buffer.data();
    const char* const end = at + got;
    while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
      at = static_cast<const char*>(found) + 1;
      ++lines;
    }
  }
  close(file);
  std::printf("%llu\n", lines);
  return 0;
}
