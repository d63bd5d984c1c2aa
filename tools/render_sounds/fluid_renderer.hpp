#pragma once

#include <fluidsynth.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "tools/render_sounds/phrase.hpp"

namespace podium::render_sounds {

// FluidSynth keeps the sample data of loaded SoundFonts in one process-wide cache that several
// threads must not change at once (loading and freeing at the same moment crashed the build
// now and then). Every synthesiser of a run is made and unmade holding the run's one lock.
struct SynthesiserLock {
  std::mutex mutex;
};

// One FluidSynth synthesiser with one SoundFont loaded, rendering phrases offline into mono
// float audio. Not thread-safe: give every thread its own renderer.
class FluidRenderer {
 public:
  // Throws std::runtime_error when the synthesiser cannot be made or the SoundFont not loaded.
  FluidRenderer(const std::filesystem::path& soundfont, int sample_rate, SynthesiserLock& lock);
  ~FluidRenderer();
  FluidRenderer(const FluidRenderer&) = delete;
  FluidRenderer& operator=(const FluidRenderer&) = delete;

  // Renders `phrase` from a freshly reset synthesiser: `render_length` seconds, full scale 1.
  std::vector<float> render(const Phrase& phrase);

 private:
  struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
  };
  struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
  };

  void reset();
  void set_up_channels(const Phrase& phrase);

  int sample_rate_;
  SynthesiserLock& lock_;
  // Declared before the synthesiser so that it outlives it.
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings_;
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth_;
  int soundfont_id_ = -1;
};

}  // namespace podium::render_sounds
