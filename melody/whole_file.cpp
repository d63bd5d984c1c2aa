#include "melody/whole_file.h"

#include <utility>

#include "platform/regular_file.h"

namespace podium {

bool read_whole_file(const std::string& path, std::string& content, std::string& problem) {
  FileRead read = read_regular_file(path, kMaxMelodyFileBytes);
  if (!read.ok()) {
    problem = read.fault == FileFault::kMissing ? "cannot read the file"
              : read.fault == FileFault::kUnreadable
                  ? "cannot read the file (" + read.problem(kMaxMelodyFileBytes) + ")"
                  : read.problem(kMaxMelodyFileBytes);
    return false;
  }
  content = std::move(read.bytes);
  return true;
}

}  // namespace podium
