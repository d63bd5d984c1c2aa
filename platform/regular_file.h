#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace podium {

// Why a file could not be read whole.
enum class FileFault { kNone, kMissing, kDirectory, kNotRegular, kTooLarge, kUnreadable };

struct FileRead {
  FileFault fault = FileFault::kNone;
  std::string bytes;        // the whole content when fault is kNone
  std::uintmax_t size = 0;  // the size found (for kTooLarge: the size that was refused)
  int error = 0;            // errno behind kMissing and kUnreadable

  bool ok() const { return fault == FileFault::kNone; }
  // For a message after the file's name: "is a directory", "is not a regular file",
  // "is larger than the 4 MiB limit (N bytes)", "cannot be read: <reason>".
  std::string problem(std::size_t max_bytes) const;
};

// Reads a file that must be a regular file (links followed) of at most `max_bytes`. Its kind
// and size are checked before anything is read: a directory, device, FIFO or socket is never
// opened, so the call never blocks and never reads endless data.
FileRead read_regular_file(const std::filesystem::path& path, std::size_t max_bytes);

// The same checks, reading only the first `head_bytes` bytes (fewer when the file is shorter);
// `size` is the whole file's.
FileRead read_regular_file_head(const std::filesystem::path& path, std::size_t max_bytes,
                                std::size_t head_bytes);

// "4 MiB", "512 KiB" or "100 bytes", for limits in messages.
std::string byte_count_text(std::uintmax_t bytes);

}  // namespace podium
