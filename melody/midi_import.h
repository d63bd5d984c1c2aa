#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace podium {

// `podium melody import`: converts a Standard MIDI File (format 0 or 1, any number of tracks,
// running status, tempo changes, SMPTE or per-beat timing, note-off and zero-velocity note-on
// ends) into a note-event text that the game's parser reads.
//
// The note-event format has a single tempo, so the notes are written on a fixed grid of at most
// a quarter of a millisecond per tick: the header's beats per minute is the MIDI file's starting
// tempo, and its ticks per beat a multiple of the file's division that is fine enough. Every
// note's start and end in seconds, worked out through the file's tempo map, land on the nearest
// grid tick. All tracks and channels are merged in time order, ends before starts on one tick.
// Since the note-event format pairs a start with the next end of the same note number whatever
// the channel, a note is cut short where another note of the same number starts; two notes of
// one number on one tick become one. A note still sounding at the end of its track ends there.
//
// Tracks counts the file's MTrk chunks from 1. By default every track is taken; a player's
// melody takes one: a numbered track, or the melody track, the one with the most notes off the
// drum channel (MIDI channel 10), whose drum notes are left out. Tempo changes and the time
// signature are read from every track whatever the choice.
//
// A file that is not such a MIDI file, or is truncated, or has no such track, throws
// MelodyError(name, 0, ...).
struct MidiTracks {
  enum class Kind { All, Melody, Number };
  Kind kind = Kind::All;
  int number = 0;  // for Kind::Number, from 1

  static MidiTracks all() { return {}; }
  static MidiTracks melody() { return {Kind::Melody, 0}; }
  static MidiTracks track(int n) { return {Kind::Number, n}; }
};
std::string import_midi(std::string_view bytes, std::string_view name,
                        const MidiTracks& tracks = MidiTracks::all());

// The same for a file, writing the text to out.
void import_midi_file(const std::string& path, std::ostream& out);

}  // namespace podium
