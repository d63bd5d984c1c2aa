#pragma once

#include <span>

namespace podium::render_sounds::testing {

// Frequency in Hz of the strongest partial between `min_hz` and `max_hz`, found by scanning a
// Hann-windowed DFT in steps of a quarter of its bin width, with a parabolic refinement of the
// best point.
//
// Autocorrelation would give the period of the waveform, which for a church organ is not the
// pitch one hears: its ranks a fifth above the written note make the waveform repeat only every
// second period, and autocorrelation reads an octave low. Scanning an interval of a little
// under an octave either side of the expected pitch tells whether that pitch, rather than the
// octave below, a fifth below or above, is the strongest component.
double dominant_frequency(std::span<const float> signal, int sample_rate, double min_hz,
                          double max_hz);

}  // namespace podium::render_sounds::testing
