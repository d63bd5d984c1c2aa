#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "melody/melody_catalogue.h"
#include "melody/midi_import.h"
#include "melody/staff.h"

namespace podium {

// The player's own melodies: Standard MIDI Files (.mid, .midi) and note-event texts (.txt) in
// a folder of theirs, each at most kMaxMelodyFileBytes. Each is made playable on load: its notes
// are folded onto the keyboard and thinned to groups the game can judge, and it is given the strip
// settings and the conductor of the tier its density fits.

// A folder lists at most this many melodies (in file-name order).
inline constexpr std::size_t kMaxPlayerMelodies = 500;
// A clean file name's stem is at most this many bytes.
inline constexpr std::size_t kMaxMelodyStemBytes = 80;

struct PlayerMelody {
  std::filesystem::path path;  // where it was read from
  std::string file_name;       // its name in its folder: the key of its completion flag
  std::string title;           // the file name without its extension, printable
  std::string problem;         // why it cannot be played; empty when it can
  std::vector<staff> notes;    // ready to play: starts in order, at most three per start
  MelodyTier tier = MelodyTier::Low;
  float TEMPO = 0;
  float TEMPOxAxis = 0;
  std::string_view conductor;  // "Maestro1", "Maestro2" or "Maestro3"
  std::size_t groups = 0;
  float seconds = 0;  // from the first group to the last reaching the play line

  bool playable() const { return problem.empty(); }
};

// What a player's melody is given, for its prepared notes.
struct PlayerPace {
  MelodyTier tier = MelodyTier::Low;
  float TEMPO = 0;
  float TEMPOxAxis = 0;
  std::string_view conductor;
};

// Notes starting within this many seconds of a group's first note join that group.
inline constexpr float kChordWindow = 0.03f;

// Makes notes playable and chooses their settings. Notes are put in start order, those outside
// 12 to 119 moved by octaves into it, the melody moved to begin at 0, and notes within
// kChordWindow of a group's first note joined to it. The tier is the hardest whose middle wait
// the melody's own middle wait meets (Hard when it meets none); the strip is then slowed, never
// sped up, until the middle wait meets that tier's, and a group that would still follow the one
// before sooner than the tier's shortest wait joins it. Of the notes of one group, the three
// highest distinct ones stay.
PlayerPace prepare_player_notes(std::vector<staff>& notes);

// True for the extensions a melody folder holds: .mid, .midi, .txt (any case).
bool is_player_melody_file(const std::filesystem::path& path);

// Reads and prepares one file. Never throws for what the file holds: a file that cannot be
// read or played comes back with its problem in one line.
PlayerMelody load_player_melody(const std::filesystem::path& path);

// The notes of a note-event text as the parser reads them, without the shared melody state
// changing. Throws MelodyError as the parser does.
std::vector<staff> read_note_event_notes(std::string_view text, std::string_view name);

// The same for a note-event text already in memory.
PlayerMelody player_melody_from_text(std::string_view text, std::string_view file_name);

// The melody files of a folder, in file-name order, at most kMaxPlayerMelodies; an absent
// folder holds none. Hidden files, folders and other kinds of file are left out.
std::vector<PlayerMelody> list_player_melodies(const std::filesystem::path& folder);

// A file-name stem made from what a player typed: printable UTF-8 without path separators,
// reserved characters or runs of dots, not beginning or ending with a dot or a space, at most
// kMaxMelodyStemBytes; "melody" when nothing is left.
std::string clean_melody_stem(std::string_view wanted);

// The playable note-event text of the bytes of the melody file `source` names, as
// add_player_melody writes it: a MIDI file (by its extension) imported with `tracks`, a
// note-event text checked. Throws MelodyError when it cannot be imported or played.
std::string playable_melody_text(std::string bytes, const std::filesystem::path& source,
                                 const MidiTracks& tracks);

// `podium melody add`: imports a MIDI file (with `tracks`) or checks a note-event text, and
// writes the playable note-event text into `folder` (made when missing) as
// "<clean stem>.txt", never replacing a file there (" 2", " 3"... are added to the stem).
// `title` names it; empty takes the source's file name. Returns the melody as added; throws
// MelodyError when the source cannot be read, imported or played, or the file not written.
PlayerMelody add_player_melody(const std::filesystem::path& source,
                               const std::filesystem::path& folder, std::string_view title,
                               const MidiTracks& tracks);

// "m:ss".
std::string melody_length_text(float seconds);

}  // namespace podium
