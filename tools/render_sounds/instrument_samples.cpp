#include "tools/render_sounds/instrument_samples.hpp"

#include <string>

#include "tools/render_sounds/loudness.hpp"
#include "tools/render_sounds/pitch_map.hpp"

namespace podium::render_sounds {
namespace {

constexpr double kHold = 1.2;
constexpr double kLength = 2.0;
constexpr double kFadeOut = 0.08;
// Rendered beyond the kept length so that a late attack still leaves two seconds after trimming.
constexpr double kRenderLength = kLength + 0.3;
constexpr int kVelocity = 100;

}  // namespace

SoundJob instrument_sample_job(const Instrument& instrument, int octave_digit, int pitch_class) {
  SoundJob job;
  job.path = std::string(instrument.folder) + "/" + sample_name(octave_digit, pitch_class);
  job.group = std::string(instrument.folder);
  job.phrase.channels = {{.channel = 0, .program = instrument.program}};
  job.phrase.notes = {{.start = 0.0,
                       .length = kHold,
                       .channel = 0,
                       .key = sample_midi_note(octave_digit, pitch_class),
                       .velocity = kVelocity}};
  job.phrase.render_length = kRenderLength;
  job.shaping = {.length = kLength, .fade_out = kFadeOut, .loudness = sample_loudness()};
  return job;
}

std::vector<SoundJob> instrument_sample_jobs() {
  std::vector<SoundJob> jobs;
  for (const Instrument& instrument : kInstruments) {
    for (int digit = kLowestOctaveDigit; digit <= kHighestOctaveDigit; ++digit) {
      for (int pc = 0; pc < static_cast<int>(kNoteNames.size()); ++pc) {
        jobs.push_back(instrument_sample_job(instrument, digit, pc));
      }
    }
  }
  return jobs;
}

}  // namespace podium::render_sounds
