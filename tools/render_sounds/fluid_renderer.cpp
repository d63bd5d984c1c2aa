#include "tools/render_sounds/fluid_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace podium::render_sounds {
namespace {

constexpr int kPitchWheelCentre = 8192;
constexpr int kPitchWheelMax = 16383;
constexpr int kVolumeController = 7;
constexpr int kMaxDrainSeconds = 30;

// One MIDI message at a frame of the output. At equal frames, note offs go before note ons so a
// repeated key is struck again rather than cut off.
struct TimedEvent {
  enum class Kind { kNoteOff, kBend, kNoteOn };
  long frame = 0;
  Kind kind = Kind::kNoteOn;
  int channel = 0;
  int key = 0;
  int value = 0;  // velocity or pitch wheel position
};

long to_frame(double seconds, int sample_rate) {
  return std::max(0L, std::lround(seconds * sample_rate));
}

int bend_range_of(const Phrase& phrase, int channel) {
  for (const ChannelSetup& c : phrase.channels) {
    if (c.channel == channel) return c.bend_range;
  }
  return 2;
}

std::vector<TimedEvent> schedule(const Phrase& phrase, int sample_rate) {
  std::vector<TimedEvent> events;
  for (const Note& n : phrase.notes) {
    const long on = to_frame(n.start, sample_rate);
    events.push_back({on, TimedEvent::Kind::kNoteOn, n.channel, n.key, n.velocity});
    events.push_back({std::max(on + 1, to_frame(n.start + n.length, sample_rate)),
                      TimedEvent::Kind::kNoteOff, n.channel, n.key, 0});
  }
  for (const Bend& b : phrase.bends) {
    const double range = bend_range_of(phrase, b.channel);
    const long wheel = kPitchWheelCentre + std::lround(b.semitones / range * kPitchWheelCentre);
    events.push_back({to_frame(b.time, sample_rate), TimedEvent::Kind::kBend, b.channel, 0,
                      static_cast<int>(std::clamp(wheel, 0L, long{kPitchWheelMax}))});
  }
  std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.kind < b.kind;
  });
  return events;
}

void require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("FluidSynth: " + what);
}

}  // namespace

FluidRenderer::FluidRenderer(const std::filesystem::path& soundfont, int sample_rate,
                             SynthesiserLock& lock)
    : sample_rate_(sample_rate), lock_(lock) {
  const std::lock_guard hold(lock_.mutex);
  settings_.reset(new_fluid_settings());
  require(settings_ != nullptr, "cannot create settings");
  fluid_settings_t* s = settings_.get();
  require(fluid_settings_setnum(s, "synth.sample-rate", sample_rate) == FLUID_OK,
          "sample rate refused");
  // Reverb stays available for the phrases that ask for it; chorus would only smear the pitch.
  fluid_settings_setint(s, "synth.reverb.active", 0);
  fluid_settings_setint(s, "synth.chorus.active", 0);
  // All sample data is loaded up front: FluidSynth then shares it between synthesisers through
  // its process-wide cache (loading on demand does not share safely between threads).
  fluid_settings_setint(s, "synth.dynamic-sample-loading", 0);
  synth_.reset(new_fluid_synth(s));
  require(synth_ != nullptr, "cannot create a synthesiser");
  soundfont_id_ = fluid_synth_sfload(synth_.get(), soundfont.c_str(), 1);
  if (soundfont_id_ == FLUID_FAILED) {
    synth_.reset();
    throw std::runtime_error("FluidSynth: cannot load SoundFont " + soundfont.string());
  }
}

FluidRenderer::~FluidRenderer() {
  const std::lock_guard hold(lock_.mutex);
  synth_.reset();
  settings_.reset();
}

void FluidRenderer::reset() {
  fluid_synth_t* synth = synth_.get();
  fluid_synth_all_sounds_off(synth, -1);
  fluid_synth_system_reset(synth);
  // Voices of the previous phrase can outlive the calls above (an organ's long release kept
  // sounding for a second into the next phrase), and the synthesiser hands out what a call
  // leaves of its internal block at the start of the next call. Render silence until no voice
  // is left, then two more blocks, so each phrase starts from true silence.
  const int block = fluid_synth_get_internal_bufsize(synth);
  std::vector<float> discard(static_cast<std::size_t>(block));
  const int most_blocks = kMaxDrainSeconds * sample_rate_ / block;
  for (int i = 0; i < most_blocks && fluid_synth_get_active_voice_count(synth) > 0; ++i) {
    fluid_synth_write_float(synth, block, discard.data(), 0, 1, discard.data(), 0, 1);
  }
  for (int i = 0; i < 2; ++i) {
    fluid_synth_write_float(synth, block, discard.data(), 0, 1, discard.data(), 0, 1);
  }
}

void FluidRenderer::set_up_channels(const Phrase& phrase) {
  fluid_synth_t* synth = synth_.get();
  reset();
  fluid_synth_reverb_on(synth, -1, phrase.reverb ? 1 : 0);
  for (const ChannelSetup& c : phrase.channels) {
    require(fluid_synth_program_change(synth, c.channel, c.program) == FLUID_OK,
            "program " + std::to_string(c.program) + " refused");
    fluid_synth_pitch_wheel_sens(synth, c.channel, c.bend_range);
    fluid_synth_cc(synth, c.channel, kVolumeController, c.volume);
  }
}

std::vector<float> FluidRenderer::render(const Phrase& phrase) {
  set_up_channels(phrase);
  const long total = to_frame(phrase.render_length, sample_rate_);
  std::vector<float> left(static_cast<std::size_t>(total));
  std::vector<float> right(static_cast<std::size_t>(total));
  fluid_synth_t* synth = synth_.get();

  long done = 0;
  auto render_until = [&](long frame) {
    frame = std::min(frame, total);
    if (frame <= done) return;
    fluid_synth_write_float(synth, static_cast<int>(frame - done), left.data(),
                            static_cast<int>(done), 1, right.data(), static_cast<int>(done), 1);
    done = frame;
  };

  for (const TimedEvent& e : schedule(phrase, sample_rate_)) {
    render_until(e.frame);
    switch (e.kind) {
      case TimedEvent::Kind::kNoteOn:
        fluid_synth_noteon(synth, e.channel, e.key, e.value);
        break;
      case TimedEvent::Kind::kNoteOff:
        fluid_synth_noteoff(synth, e.channel, e.key);
        break;
      case TimedEvent::Kind::kBend:
        fluid_synth_pitch_bend(synth, e.channel, e.value);
        break;
    }
  }
  render_until(total);

  std::vector<float> mono(static_cast<std::size_t>(total));
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (left[i] + right[i]);
  return mono;
}

}  // namespace podium::render_sounds
