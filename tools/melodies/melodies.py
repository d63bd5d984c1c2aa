#!/usr/bin/env python3
"""Generate and check the twelve melody files of the game.

The melodies are written in a compact notation in scores.py.  This script
turns each of them into assets/midi/<title>.txt (the note-event text format
the game loads), reads every file back through the game's own parser
(`podium melody check`), and checks that it holds exactly the score's notes
and is playable at the pace its catalogue row gives it.  Run it from
anywhere, once the game is built:

    python3 tools/melodies/melodies.py            # write and check
    python3 tools/melodies/melodies.py --check    # check the committed files

It prints one line per melody and exits with status 1 when a rule fails.
Only the Python standard library is used.
"""

import argparse
import os
import re
import statistics
import struct
import subprocess
import sys

sys.dont_write_bytecode = True
import scores  # noqa: E402  (the scores sit beside this script)

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
MIDI_DIR = os.path.join(REPO, "assets", "midi")

# The catalogue: slot, tier, title, TEMPO, TEMPOxAxis.
CATALOGUE = [
    (0, "Low", "Fur Elise - Tessarim", 140.0, 2000.0),
    (1, "Low", "In the Hall of the Mountain King  - Holvenna", 145.0, 600.0),
    (2, "Low", "Spring - Mirrasco", 147.0, 570.0),
    (3, "Low", "Waltz of the Flowers - Dunvaloy", 140.0, 800.0),
    (4, "Middle", "Moonlight Sonata - Tessarim", 147.0, 390.0),
    (5, "Middle", "Minuetto - Sarquenti", 150.0, 400.0),
    (6, "Middle", "Ride of the Valkyries - Feldomar", 145.0, 1300.0),
    (7, "Middle", "Rondo Alla Turca - Kasprinel", 150.0, 800.0),
    (8, "Hard", "Toccata and Fugue - Nerrowin", 170.0, 800.0),
    (9, "Hard", "Italian Polka - Quilbrast", 180.0, 1900.0),
    (10, "Hard", "La Campanella - Ombrevale", 170.0, 800.0),
    (11, "Hard", "Waltz No.15 - Zintarro", 135.0, 600.0),
]

# Pace per tier, in seconds on screen: median wait, shortest wait, and the
# performance length from the first group to the last.
TIERS = {
    "Low": (0.60, 0.30, 40.0, 120.0),
    "Middle": (0.45, 0.22, 60.0, 150.0),
    "Hard": (0.30, 0.15, 60.0, 180.0),
}

MIN_GROUPS = 30
NOTE_RANGE = (12, 119)
TICKS_PER_QUARTER = 480

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
NAME_RE = re.compile(r"^([A-G])(#{1,2}|b{1,2})?(-?\d)$")


# ---------------------------------------------------------------- notation


def note_number(name):
    """'C4' is 60, 'F#3' 54, 'Bb5' 82, 'B#3' 60 (written as the score spells it)."""
    m = NAME_RE.match(name)
    if not m:
        raise ValueError("bad note name %r" % name)
    letter, accidental, octave = m.groups()
    value = NOTE_NAMES[letter] + 12 * (int(octave) + 1)
    if accidental:
        value += len(accidental) if accidental[0] == "#" else -len(accidental)
    return value


def duration_ticks(text):
    """'8' eighth, '8.' dotted eighth, '8t' triplet eighth, '4+16' a tie."""
    total = 0
    for part in text.split("+"):
        m = re.match(r"^(1|2|4|8|16|32|64)(\.{0,2})(t?)$", part)
        if not m:
            raise ValueError("bad duration %r" % text)
        base = TICKS_PER_QUARTER * 4 // int(m.group(1))
        value = base
        add = base
        for _ in m.group(2):
            add //= 2
            value += add
        if m.group(3):
            if value * 2 % 3:
                raise ValueError("triplet %r is not a whole tick count" % part)
            value = value * 2 // 3
        total += value
    return total


TUNE_CHANNEL = 1
HARMONY_CHANNEL = 2


class Event:
    """One written item: a note or chord, or a rest (no notes).

    notes holds (note number, sounding ticks, channel) triples; the item
    moves the score on by length ticks whatever its notes sound for.  The
    tune's notes go to channel 1, harmony and accompaniment to channel 2.
    """

    def __init__(self, tick, length, notes):
        self.tick = tick
        self.length = length
        self.notes = notes


def parse_note(text, length, staccato, fraction, channel):
    """'G#4' or 'G#4=2.' (a note held for its own value under later notes)."""
    if "=" in text:
        name, held = text.split("=")
        return note_number(name), duration_ticks(held), channel
    sounding = length
    if staccato:
        sounding = max(1, int(round(length * fraction)))
    return note_number(text), sounding, channel


def parse_score(piece):
    """Turn the piece's score text into a list of Events.

    Tokens are separated by whitespace; ';' starts a comment.  '|' marks a
    bar line and is checked against the piece's bar length when it has one
    (the first bar may be a pickup, the last one may be short).  A token is
    NOTE, [NOTE,NOTE,...] or r, followed by an optional :DURATION (otherwise
    the previous duration holds) and an optional trailing ' for a staccato
    item, which sounds for the piece's staccato fraction of its value.
    The last note of a chord and a lone note are the tune's; a leading '_'
    makes the whole item accompaniment.
    """
    bar_ticks = duration_ticks(piece["bar"]) if piece.get("bar") else None
    fraction = piece.get("staccato", 0.5)
    events = []
    tick = 0
    bar_start = 0
    bar_number = 0
    dur = None
    text = re.sub(r";[^\n]*", "", piece["score"])
    for token in text.split():
        if token == "|":
            length = tick - bar_start
            if bar_ticks and bar_number > 0 and length != bar_ticks:
                raise ValueError(
                    "%s: bar %d holds %d ticks, not %d"
                    % (piece["name"], bar_number, length, bar_ticks)
                )
            bar_number += 1
            bar_start = tick
            continue
        accompaniment = token.startswith("_")
        if accompaniment:
            token = token[1:]
        staccato = token.endswith("'")
        if staccato:
            token = token[:-1]
        if ":" in token:
            token, dtext = token.rsplit(":", 1)
            dur = duration_ticks(dtext)
        if dur is None:
            raise ValueError("%s: first token %r has no duration" % (piece["name"], token))
        if token == "r":
            notes = []
        else:
            names = token.strip("[]").split(",")
            notes = [
                parse_note(
                    name,
                    dur,
                    staccato,
                    fraction,
                    TUNE_CHANNEL if k == len(names) - 1 and not accompaniment else HARMONY_CHANNEL,
                )
                for k, name in enumerate(names)
            ]
        if len({n for n, _, _ in notes}) != len(notes):
            raise ValueError("%s: repeated note in chord %r" % (piece["name"], token))
        events.append(Event(tick, dur, notes))
        tick += dur
    if bar_ticks and tick - bar_start > bar_ticks:
        raise ValueError("%s: last bar is too long" % piece["name"])
    return events


def intended_notes(events):
    """(start tick, note, sounding ticks, channel) of every note, in start order."""
    return [(ev.tick, n, s, c) for ev in events for n, s, c in ev.notes]


# ---------------------------------------------------------------- writing


def note_lines(piece, events):
    """The note-event lines: ends before starts at one tick, starts in order."""
    lines = []  # (tick, end first, order, text)
    order = 0
    for ev in events:
        for n, sounding, ch in ev.notes:
            tune = ch == TUNE_CHANNEL
            vel = piece.get("velocity", 84) if tune else piece.get("chord_velocity", 70)
            lines.append((ev.tick, 1, order, "%d On ch=%d n=%d v=%d" % (ev.tick, ch, n, vel)))
            order += 1
            end = ev.tick + sounding
            lines.append((end, 0, order, "%d Off ch=%d n=%d v=0" % (end, ch, n)))
            order += 1
    lines.sort(key=lambda x: (x[0], x[1], x[2]))
    return [text for _, _, _, text in lines]


def render(piece, events):
    header = "%d 1 %d %d" % (TICKS_PER_QUARTER, piece["bpm"], piece.get("acc", 4))
    return "\n".join([header] + note_lines(piece, events)) + "\n"


# ---------------------------------------------------------------- reading back


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def default_podium():
    """The game's executable of the debug build, unless PODIUM names another one."""
    return os.environ.get("PODIUM") or os.path.join(REPO, "build", "debug", "app", "podium")


def read_records(podium, path):
    """The records the game's parser makes of the file, as `podium melody check` prints them.

    Returns (cif, bpm, records, problems); every warning or error of the check is a problem.
    """
    run = subprocess.run(
        [podium, "melody", "check", path], capture_output=True, text=True, check=False
    )
    problems = [line for line in run.stderr.splitlines() if line.strip()]
    if run.returncode != 0 and not problems:
        problems.append("podium melody check exited with status %d" % run.returncode)
    lines = run.stdout.splitlines()
    if not lines or not lines[0].startswith("header "):
        return 0, 0, [], problems + ["podium melody check printed no header"]
    header = dict(field.split("=", 1) for field in lines[0].split()[1:])
    records = []
    for line in lines[1:]:
        start, duration, note, velocity, channel = line.split("\t")[:5]
        records.append(
            {
                "start": f32(float(start)),
                "duration": f32(float(duration)),
                "note": int(note),
                "velocity": int(velocity),
                "channel": int(channel),
            }
        )
    return int(header["cif"]), int(header["bpm"]), records, problems


def sprite(duration):
    d = f32(duration * 100.0)
    if d > 15:
        return "note_4"
    if 10 < d < 15:
        return "note_2"
    return "note_3"


# ---------------------------------------------------------------- checking


def check(tier, tempo, tempo_x, podium, path, events):
    cif, bpm, recs, problems = read_records(podium, path)
    if not 0 < cif * bpm < 2**31 // 16:
        problems.append("cif*bpm %d is not well within 32 bits" % (cif * bpm))
    written = len(intended_notes(events))
    if len(recs) != written:
        problems.append("%d notes written, %d read back" % (written, len(recs)))

    # Groups: runs of 1 to 3 records with exactly equal start time.
    groups = []
    for r in recs:
        if groups and groups[-1][0]["start"] == r["start"] and len(groups[-1]) < 3:
            groups[-1].append(r)
        else:
            groups.append([r])
    chords = sum(1 for g in groups if len(g) > 1)
    starts = [g[0]["start"] for g in groups]
    waits = [(b - a) * tempo_x / tempo for a, b in zip(starts, starts[1:])]

    for r in recs:
        if not NOTE_RANGE[0] <= r["note"] <= NOTE_RANGE[1]:
            problems.append("note %d out of range" % r["note"])
        if not r["duration"] > 0:
            problems.append("duration %r at %.3f" % (r["duration"], r["start"]))
    for a, b in zip(recs, recs[1:]):
        if b["start"] < a["start"]:
            problems.append("start time goes backwards at %.3f" % b["start"])
    for a, b in zip(groups, groups[1:]):
        if a[0]["start"] == b[0]["start"]:
            problems.append("more than three notes start at %.3f" % a[0]["start"])
    for g in groups:
        if len({r["note"] for r in g}) != len(g):
            problems.append("chord repeats a note at %.3f" % g[0]["start"])
        elif len({r["note"] % 12 for r in g}) != len(g):
            # The keyboard has one key per pitch class: a chord lights distinct keys.
            problems.append("chord repeats a key at %.3f" % g[0]["start"])

    med_min, short_min, len_lo, len_hi = TIERS[tier]
    median = statistics.median(waits) if waits else 0.0
    shortest = min(waits) if waits else 0.0
    length = (starts[-1] - starts[0]) * tempo_x / tempo if starts else 0.0
    if len(groups) < MIN_GROUPS:
        problems.append("only %d groups" % len(groups))
    if median < med_min:
        problems.append("median wait %.3f < %.2f" % (median, med_min))
    if shortest < short_min:
        problems.append("shortest wait %.3f < %.2f" % (shortest, short_min))
    if not len_lo <= length <= len_hi:
        problems.append("length %.1f s not in %g..%g" % (length, len_lo, len_hi))

    # The records must be exactly the notes of the score.
    ratio = f32(60.0 / (cif * bpm))
    want = intended_notes(events)
    got = [(r["note"], r["duration"], r["channel"]) for r in recs]
    expect = [(n, f32(ratio * s), c) for _, n, s, c in want]
    if len(got) == len(expect):
        for (gn, gd, gc), (en, ed, ec) in zip(got, expect):
            if gn != en or gc != ec or abs(gd - ed) > 1e-4:
                problems.append(
                    "note %d on channel %d read back as %d on %d lasting %.4f, not %.4f"
                    % (en, ec, gn, gc, gd, ed)
                )
                break

    # Longer notes must never get a shorter-looking mark.
    rank = {"note_3": 0, "note_2": 1, "note_4": 2}
    marks = {}
    for r in recs:
        marks[sprite(r["duration"])] = marks.get(sprite(r["duration"]), 0) + 1
    classes = sorted({(s, sprite(f32(ratio * s))) for _, _, s, _ in want})
    for (s1, c1), (s2, c2) in zip(classes, classes[1:]):
        if rank[c2] < rank[c1]:
            problems.append("a longer note gets a shorter mark (%d vs %d ticks)" % (s1, s2))
    for r in recs:
        d = f32(r["duration"] * 100.0)
        if abs(d - 10) < 0.5 or abs(d - 15) < 0.5:
            problems.append("duration %.4f s lies on a mark boundary" % r["duration"])
            break

    stats = {
        "notes": len(recs),
        "groups": len(groups),
        "chords": chords,
        "median": median,
        "shortest": shortest,
        "length": length,
        "marks": marks,
    }
    return stats, problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only check the committed files")
    ap.add_argument(
        "--podium",
        default=default_podium(),
        help="the game's executable, whose `melody check` reads the files (default: %(default)s)",
    )
    args = ap.parse_args()
    if not os.access(args.podium, os.X_OK):
        print("cannot run %s: build the game first or name it with --podium" % args.podium)
        return 1

    failed = False
    print(
        "%-4s %-46s %-13s %5s %6s %6s %7s %8s %7s  %s"
        % ("slot", "title", "key", "notes", "groups", "chords", "median", "shortest", "length", "marks 3/2/4")
    )
    for slot, tier, title, tempo, tempo_x in CATALOGUE:
        piece = scores.PIECES[slot]
        events = parse_score(piece)
        path = os.path.join(MIDI_DIR, title + ".txt")
        text = render(piece, events)
        if args.check:
            with open(path, encoding="utf-8", newline="") as f:
                on_disk = f.read()
            if on_disk != text:
                print("%s: the committed file differs from the score" % title)
                failed = True
        else:
            os.makedirs(MIDI_DIR, exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
        stats, problems = check(tier, tempo, tempo_x, args.podium, path, events)
        m = stats["marks"]
        print(
            "%-4d %-46s %-13s %5d %6d %6d %6.3fs %7.3fs %6.1fs  %d/%d/%d"
            % (
                slot,
                '"%s"' % title,
                piece["key"],
                stats["notes"],
                stats["groups"],
                stats["chords"],
                stats["median"],
                stats["shortest"],
                stats["length"],
                m.get("note_3", 0),
                m.get("note_2", 0),
                m.get("note_4", 0),
            )
        )
        for p in problems:
            print("     problem: " + p)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
