#pragma once

// Random note-event texts for comparing the game's parser with the reference scan: mixes of
// well-formed and malformed headers and lines, carriage returns, repeated notes, zero-velocity
// starts, missing ends, leading zeros and other whitespace.

#include <cstdint>
#include <random>
#include <string>

namespace podium::testing {

class NoteEventGenerator {
 public:
  explicit NoteEventGenerator(std::uint64_t seed) : random_(seed) {}

  std::string file() {
    // A third of the files hold no malformed number, so that long files come through whole.
    clean_ = pick(0, 2) == 0;
    std::string text = header();
    const int lines = pick(0, 4) == 0 ? pick(0, 3) : pick(1, 40);
    for (int k = 0; k < lines; ++k) {
      text += '\n';
      text += line();
    }
    if (chance(4)) text += '\n';
    return text;
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(int one_in) { return pick(1, one_in) == 1; }
  // A malformed part, never in a clean file.
  bool odd(int one_in) { return !clean_ && chance(one_in); }
  template <std::size_t N>
  const char* any(const char* const (&options)[N]) {
    return options[pick(0, static_cast<int>(N) - 1)];
  }

  std::string integer() {
    static const char* const kOdd[] = {
        "0",   "-1", "+7", "007", "2147483647",  "2147483648", "-2147483648", "x",   "",
        "1.5", " 3", "4 ", "\t5", "99999999999", "65536",      "65537",       "-120"};
    if (odd(15)) return any(kOdd);
    return std::to_string(pick(1, 960));
  }

  std::string header() {
    if (odd(12)) return any({"", " ", "480 1 120", "480  1 120 4", " 480 1 120 4", "x"});
    std::string text = integer() + " " + integer() + " " + integer() + " " + integer();
    if (chance(5)) text += any({" ", " 9", " On", "\r", " extra words", " n=60 On v=1"});
    return text;
  }

  std::string space() { return chance(8) ? any({"\t", "\r", "\v", "\f", "  "}) : " "; }

  std::string number_text(int low, int high) {
    std::string text = std::to_string(pick(low, high));
    if (chance(12)) text = "0" + text;
    if (odd(200)) text = "99999999999";
    if (odd(100)) text = "";
    return text;
  }

  std::string line() {
    switch (pick(0, 19)) {
      case 0:
        return "";
      case 1:
        return any({"junk", "Only", "Offset", "Onn=60 ", "n=60 Off", "On", "Off", "v=0 On", "\r",
                    "On n=60\r", "Off n=60", "On v=0 n=", "ch=1 n=61\tOff"});
      default:
        break;
    }
    const bool start = chance(2);
    std::string tick =
        odd(60) ? any({"", " ", "x", "-5", "2147483648"}) : std::to_string(pick(0, 3000));
    std::string word = start ? "On" : (chance(15) ? "On" : "Off");
    std::string note = "n=" + number_text(58, 62);
    std::string channel = "ch=" + number_text(0, 16);
    std::string velocity =
        "v=" + (chance(4) ? std::string(any({"0", "00", "0x"})) : number_text(0, 127));
    std::string parts[4] = {word, channel, note, velocity};
    if (odd(10)) std::swap(parts[pick(0, 3)], parts[pick(0, 3)]);
    if (odd(40)) parts[pick(0, 3)] = "";
    std::string text = tick + space();
    for (int k = 0; k < 4; ++k) {
      text += parts[k];
      if (k < 3) text += space();
    }
    if (chance(5)) text += '\r';
    if (chance(15)) text += space();
    return text;
  }

  std::mt19937_64 random_;
  bool clean_ = false;
};

}  // namespace podium::testing
