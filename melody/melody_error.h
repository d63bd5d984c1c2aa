#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace podium {

// The one error of the melody code: a note-event text that cannot be read, a missing melody
// resource, or a MIDI file that cannot be imported. what() reads
// "RESOURCE: line N: PROBLEM", without "line N: " when no line applies and without
// "RESOURCE: " when no resource does.
class MelodyError : public std::runtime_error {
 public:
  MelodyError(std::string resource, std::size_t line, std::string problem);

  // The resource or file name the error is about; may be empty.
  const std::string& resource() const { return resource_; }
  // The line of the text, counting from 1; 0 when the error concerns no line.
  std::size_t line() const { return line_; }
  // What was wrong, without resource or line.
  const std::string& problem() const { return problem_; }

 private:
  std::string resource_;
  std::size_t line_;
  std::string problem_;
};

}  // namespace podium
