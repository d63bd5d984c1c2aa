#include "melody/melody_error.h"

#include <utility>

namespace podium {
namespace {

std::string describe(const std::string& resource, std::size_t line, const std::string& problem) {
  std::string text = resource.empty() ? std::string() : resource + ": ";
  if (line != 0) text += "line " + std::to_string(line) + ": ";
  return text + problem;
}

}  // namespace

MelodyError::MelodyError(std::string resource, std::size_t line, std::string problem)
    : std::runtime_error(describe(resource, line, problem)),
      resource_(std::move(resource)),
      line_(line),
      problem_(std::move(problem)) {}

}  // namespace podium
