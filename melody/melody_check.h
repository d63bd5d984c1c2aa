#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace podium {

// What `podium melody check` prints: every record, or only the header and one line of counts.
enum class MelodyCheckListing { Records, Summary };

// `podium melody check`: reads a note-event text with the game's parser (record by record,
// leaving the melody's records alone) and writes to out the line "header cif=C delta=D bpm=B acc=A
// ratio=R", then one line per record "start_time duration note velocity channel noteforcteatenote
// octaveid octaveid2", tab-separated, floats as %.9g. To err it writes "warning: NAME:LINE: ..."
// for what the game cannot play well (a note outside 12 to 119, a start before the previous one, a
// duration that is negative or zero, more than three notes on one start time, a start that finds no
// end) and, on a format fault, "error: NAME:LINE: ..." after the records read before the fault.
// With MelodyCheckListing::Summary it writes the header line and then
// "records=N warnings=W" instead of the records and the warnings (the fault line stays).
// Returns the exit status: 0, or 1 on a fault.
int check_note_event_text(std::string_view text, std::string_view name, std::ostream& out,
                          std::ostream& err,
                          MelodyCheckListing listing = MelodyCheckListing::Records);

// The same for a file; a file that cannot be read is a fault too.
int check_note_event_file(const std::string& path, std::ostream& out, std::ostream& err,
                          MelodyCheckListing listing = MelodyCheckListing::Records);

}  // namespace podium
