#include "tools/render_sounds/conductor_voices.hpp"

#include <string>

#include "tools/render_sounds/loudness.hpp"
#include "tools/render_sounds/phrase_building.hpp"

namespace podium::render_sounds {
namespace {

// General MIDI programs the phrases use.
constexpr int kGlockenspiel = 9;
constexpr int kCello = 42;
constexpr int kContrabass = 43;
constexpr int kPizzicato = 45;
constexpr int kTimpani = 47;
constexpr int kStrings = 48;
constexpr int kTrumpet = 56;
constexpr int kTrombone = 57;
constexpr int kTuba = 58;
constexpr int kBrass = 61;
constexpr int kBassoon = 70;
constexpr int kFlute = 73;

// Percussion kit key of the high wood block.
constexpr int kHighWoodBlock = 76;

// Seconds rendered after the kept length, so that trimming never shortens a clip.
constexpr double kRenderMargin = 0.3;

SoundJob voice(std::string name, double length, double fade_out, Phrase phrase) {
  phrase.render_length = length + kRenderMargin;
  phrase.reverb = true;
  SoundJob job;
  job.path = "MaestroSounds/" + name;
  job.group = "voices";
  job.phrase = std::move(phrase);
  job.shaping = {.length = length, .fade_out = fade_out, .loudness = voice_loudness()};
  return job;
}

// Pleased: a quick rising C major arpeggio on the trumpet landing on a bright string chord.
SoundJob satisfied1() {
  Phrase p;
  p.channels = {{.channel = 0, .program = kTrumpet},
                {.channel = 1, .program = kStrings, .volume = 80},
                {.channel = 2, .program = kGlockenspiel, .volume = 70}};
  add_run(p, 0.0, 0.09, 0.08, 0, {72, 76, 79}, 105);
  add_chord(p, 0.27, 0.45, 0, {84}, 115);
  add_chord(p, 0.27, 0.45, 1, {60, 64, 67, 72}, 95);
  add_chord(p, 0.27, 0.3, 2, {84, 91}, 90);
  return voice("satisfied1", 0.9, 0.15, std::move(p));
}

// Pleased: a brass "ta-daa", dominant then tonic, with a timpani stroke on the arrival.
SoundJob satisfied2() {
  Phrase p;
  p.channels = {{.channel = 0, .program = kBrass},
                {.channel = 1, .program = kTimpani},
                {.channel = 2, .program = kTrumpet}};
  add_chord(p, 0.0, 0.12, 0, {55, 62, 67, 71}, 100);
  add_chord(p, 0.0, 0.12, 2, {74}, 100);
  add_chord(p, 0.18, 0.5, 0, {60, 64, 67, 72}, 115);
  add_chord(p, 0.18, 0.5, 2, {76, 79}, 110);
  add_chord(p, 0.18, 0.3, 1, {48}, 110);
  return voice("satisfied2", 0.85, 0.15, std::move(p));
}

// Pleased: strings sweep up a D major scale into a flute and trumpet chord.
SoundJob satisfied3() {
  Phrase p;
  p.channels = {{.channel = 0, .program = kStrings},
                {.channel = 1, .program = kFlute},
                {.channel = 2, .program = kTrumpet, .volume = 90},
                {.channel = 3, .program = kPizzicato}};
  add_run(p, 0.0, 0.055, 0.07, 0, {62, 64, 66, 67, 69, 71, 73}, 100);
  add_chord(p, 0.385, 0.5, 0, {62, 66, 69, 74}, 105);
  add_chord(p, 0.385, 0.5, 1, {86}, 110);
  add_chord(p, 0.385, 0.45, 2, {74, 78, 81}, 100);
  add_chord(p, 0.385, 0.2, 3, {50, 62}, 110);
  return voice("satisfied3", 1.0, 0.2, std::move(p));
}

// Displeased: trombone and tuba a tritone apart slide down an octave together.
SoundJob angry1() {
  Phrase p;
  p.channels = {{.channel = 0, .program = kTrombone, .bend_range = 12},
                {.channel = 1, .program = kTuba, .bend_range = 12}};
  add_chord(p, 0.0, 0.95, 0, {58}, 115);
  add_chord(p, 0.0, 0.95, 1, {40}, 110);
  add_slide(p, 0, 0.15, 0.9, 0.0, -12.0);
  add_slide(p, 1, 0.15, 0.9, 0.0, -7.0);
  return voice("angry1", 1.1, 0.2, std::move(p));
}

// Displeased: three staccato low clusters, "no, no, no", the last one sagging.
SoundJob angry2() {
  Phrase p;
  p.channels = {{.channel = 0, .program = kBrass, .bend_range = 2},
                {.channel = 1, .program = kContrabass, .bend_range = 2}};
  for (double t : {0.0, 0.22}) {
    add_chord(p, t, 0.11, 0, {48, 49, 54}, 120);
    add_chord(p, t, 0.11, 1, {36, 37}, 120);
  }
  add_chord(p, 0.44, 0.3, 0, {48, 49, 54}, 120);
  add_chord(p, 0.44, 0.3, 1, {36, 37}, 120);
  add_slide(p, 0, 0.5, 0.74, 0.0, -1.5);
  add_slide(p, 1, 0.5, 0.74, 0.0, -1.5);
  return voice("angry2", 0.85, 0.1, std::move(p));
}

// Displeased: a low grumble, bassoon and cello muttering a semitone trill that droops.
SoundJob angry3() {
  Phrase p;
  p.channels = {{.channel = 0, .program = kBassoon, .bend_range = 2},
                {.channel = 1, .program = kCello, .bend_range = 2},
                {.channel = 2, .program = kContrabass}};
  double t = 0.0;
  for (int i = 0; i < 10; ++i, t += 0.07) {
    const int key = i % 2 == 0 ? 41 : 40;
    add_chord(p, t, 0.075, 0, {key}, 105);
    add_chord(p, t, 0.075, 1, {key - 6}, 100);
  }
  add_chord(p, t, 0.35, 0, {40}, 110);
  add_chord(p, t, 0.35, 1, {34}, 105);
  add_chord(p, 0.0, 1.0, 2, {28}, 100);
  add_slide(p, 0, t, t + 0.35, 0.0, -2.0);
  add_slide(p, 1, t, t + 0.35, 0.0, -2.0);
  return voice("angry3", 1.1, 0.2, std::move(p));
}

// Win: a brass fanfare with a triplet pickup and a timpani roll under the final C major chord.
SoundJob win() {
  Phrase p;
  p.channels = {{.channel = 0, .program = kTrumpet},
                {.channel = 1, .program = kBrass, .volume = 90},
                {.channel = 2, .program = kTimpani},
                {.channel = 3, .program = kStrings, .volume = 85}};
  add_run(p, 0.0, 0.12, 0.09, 0, {67, 67, 67}, 105);
  add_chord(p, 0.36, 0.28, 0, {72}, 115);
  add_chord(p, 0.36, 0.28, 1, {48, 55, 60, 64}, 105);
  add_chord(p, 0.36, 0.2, 2, {48}, 110);
  add_chord(p, 0.68, 0.14, 0, {67}, 105);
  add_chord(p, 0.86, 1.0, 0, {72, 76, 79}, 120);
  add_chord(p, 0.86, 1.0, 1, {48, 55, 60, 64, 67}, 110);
  add_chord(p, 0.86, 1.05, 3, {60, 64, 67, 72, 76}, 100);
  int velocity = 60;
  for (double r = 0.86; r < 1.7; r += 0.05, velocity = std::min(velocity + 3, 110)) {
    add_chord(p, r, 0.05, 2, {43}, velocity);
  }
  add_chord(p, 1.72, 0.3, 2, {48}, 120);
  return voice("win", 2.1, 0.3, std::move(p));
}

// Lose: the sinking "wah, wah, wah, waah" of a trombone, the last note wobbling and sagging.
SoundJob lose() {
  Phrase p;
  p.channels = {{.channel = 0, .program = kTrombone, .bend_range = 2},
                {.channel = 1, .program = kCello, .volume = 70}};
  add_run(p, 0.0, 0.42, 0.36, 0, {62, 61, 60}, 105);
  add_chord(p, 1.26, 0.85, 0, {59}, 110);
  add_vibrato(p, 0, 1.36, 1.9, 0.3, 6.0);
  add_slide(p, 0, 1.9, 2.1, 0.0, -1.0);
  add_run(p, 0.0, 0.42, 0.36, 1, {50, 49, 48}, 80);
  add_chord(p, 1.26, 0.85, 1, {47}, 85);
  return voice("lose", 2.2, 0.25, std::move(p));
}

// The button tap: one dry stroke of the high wood block, peak -12 dBFS.
SoundJob tap() {
  Phrase p;
  p.channels = {{.channel = kPercussionChannel, .program = 0}};
  add_chord(p, 0.0, 0.05, kPercussionChannel, {kHighWoodBlock}, 90);
  p.render_length = 0.3;
  SoundJob job;
  job.path = "ui/tap";
  job.group = "tap";
  job.phrase = std::move(p);
  job.shaping = {
      .length = 0.1,
      .fade_out = 0.03,
      .loudness = {
          .measure = LoudnessTarget::Measure::kPeak, .level = 0.25f, .peak_ceiling = kPeakCeiling}};
  return job;
}

}  // namespace

std::vector<SoundJob> conductor_voice_jobs() {
  return {satisfied1(), satisfied2(), satisfied3(), angry1(), angry2(),
          angry3(),     win(),        lose(),       tap()};
}

}  // namespace podium::render_sounds
