#pragma once

#include <initializer_list>

#include "tools/render_sounds/phrase.hpp"

namespace podium::render_sounds {

// Small helpers for writing phrases by hand.

// Several keys struck together on one channel.
void add_chord(Phrase& phrase, double start, double length, int channel,
               std::initializer_list<int> keys, int velocity);

// Keys played one after the other, each `step` seconds after the previous and sounding for
// `length` seconds.
void add_run(Phrase& phrase, double start, double step, double length, int channel,
             std::initializer_list<int> keys, int velocity);

// A straight pitch-wheel slide from `from` to `to` semitones between two instants.
void add_slide(Phrase& phrase, int channel, double start, double end, double from, double to);

// A pitch-wheel wobble of `depth` semitones either way at `rate` Hz, ending back at 0.
void add_vibrato(Phrase& phrase, int channel, double start, double end, double depth, double rate);

}  // namespace podium::render_sounds
