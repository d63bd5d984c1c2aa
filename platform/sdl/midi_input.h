#pragma once

// MIDI keyboards through RtMidi, on the ALSA sequencer and on JACK, whichever the system has.
// Every input the name filter lets through is opened at the first refresh and whenever it
// appears later (the port lists are read about once a second); inputs that vanish are closed.
// The game's own input port "Podium" takes connections from sequencers and virtual keyboards.
// Messages are stamped on arrival, on RtMidi's threads, and reach the main thread through a
// lock-free queue per input. No MIDI system at all is a normal case: one log line.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace podium {
class Log;
}

namespace podium::sdl {

struct MidiOptions {
  bool enabled = true;
  // Opens only inputs whose name contains this, in any case; empty: every input.
  std::string name_filter;
};

class MidiInput {
 public:
  // `source` numbers an input for as long as it is open; `stamp` is steady_ns() at arrival.
  using Receiver =
      std::function<void(int source, std::span<const std::uint8_t> bytes, std::uint64_t stamp)>;
  using Closed = std::function<void(int source)>;

  // Touches no MIDI system yet: that happens at the first refresh.
  MidiInput(MidiOptions options, Log& log);
  ~MidiInput();
  MidiInput(const MidiInput&) = delete;
  MidiInput& operator=(const MidiInput&) = delete;

  // At most about once a second (`now` in steady_ns()): finds the MIDI systems, opens new
  // inputs and closes vanished ones, calling `closed` for each of those.
  void refresh(std::uint64_t now, const Closed& closed);
  // Hands over every message received since the last call, in arrival order per input.
  void drain(const Receiver& receive);
  // How many inputs are open now, the game's own port included.
  std::size_t open_inputs() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The MIDI inputs the system offers now, one name per entry; `absent` gets a line for each
// MIDI system that is not there.
std::vector<std::string> list_midi_inputs(std::vector<std::string>& absent);

}  // namespace podium::sdl
