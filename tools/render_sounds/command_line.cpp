#include "tools/render_sounds/command_line.hpp"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace podium::render_sounds {
namespace {

unsigned parse_thread_count(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value == 0) {
    throw std::invalid_argument("--jobs needs a positive whole number, not \"" + std::string(text) +
                                "\"");
  }
  return value;
}

}  // namespace

Options parse_command_line(std::span<const char* const> args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    auto value = [&]() -> std::string_view {
      if (i + 1 >= args.size()) throw std::invalid_argument(std::string(arg) + " needs a value");
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--out") {
      options.output_dir = value();
    } else if (arg == "--soundfont") {
      options.soundfont = value();
    } else if (arg == "--jobs") {
      options.threads = parse_thread_count(value());
    } else {
      throw std::invalid_argument("unknown argument \"" + std::string(arg) + "\"");
    }
  }
  if (!options.help && options.output_dir.empty()) {
    throw std::invalid_argument("--out FOLDER is required");
  }
  return options;
}

std::string usage(const std::string& program) {
  return "usage: " + program +
         " --out FOLDER [--soundfont FILE.sf2] [--jobs N]\n"
         "Renders the game's instrument samples, conductor voices and tap sound as 16-bit\n"
         "mono 48 kHz WAV files into FOLDER with FluidSynth.\n"
         "  --soundfont  General MIDI SoundFont (default " +
         std::string(kDefaultSoundFont) +
         ")\n"
         "  --jobs       rendering threads (default: one per hardware thread)\n";
}

}  // namespace podium::render_sounds
