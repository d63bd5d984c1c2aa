#include "platform/sdl/midi_input.h"

#include <RtMidi.h>
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <exception>
#include <mutex>
#include <set>
#include <utility>

#include "platform/log.h"
#include "platform/sdl/latency_probe.h"
#include "platform/spsc_queue.h"

namespace podium::sdl {

namespace {

constexpr std::uint64_t kRefreshNs = 1'000'000'000;
// A JACK server that was not running is looked for again this often: each look that finds
// none costs a few milliseconds of the main thread.
constexpr std::uint64_t kJackRetryNs = 10'000'000'000;
constexpr const char* kClientName = "Podium";
constexpr const char* kOwnPortName = "Podium";
constexpr const char* kAlsaSequencerDevice = "/dev/snd/seq";

// Part of a message as it arrived; a long message takes several.
struct MidiChunk {
  std::uint64_t stamp = 0;
  std::uint8_t size = 0;
  std::array<std::uint8_t, 15> bytes{};
};

// RtMidi's reports, which may come from its own threads: kept for the main thread to log.
class ErrorNotes {
 public:
  static void callback(RtMidiError::Type type, const std::string& text, void* self) {
    auto& notes = *static_cast<ErrorNotes*>(self);
    const std::lock_guard lock(notes.mutex_);
    notes.notes_.emplace_back(type, text);
  }
  std::vector<std::pair<RtMidiError::Type, std::string>> take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(notes_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<RtMidiError::Type, std::string>> notes_;
};

// One open input: RtMidi's callback stamps each message and queues it for the main thread.
struct Input {
  int source = 0;
  std::string name;
  SpscQueue<MidiChunk, 512> queue;
  std::atomic<std::uint32_t> lost{0};
  // Declared last, so it closes (and its thread stops) before the queue goes.
  std::unique_ptr<RtMidiIn> in;

  static void on_message(double, std::vector<unsigned char>* message, void* self) {
    auto& input = *static_cast<Input*>(self);
    const std::uint64_t stamp = steady_ns();
    const std::size_t n = message->size();
    for (std::size_t at = 0; at < n;) {
      MidiChunk chunk;
      chunk.stamp = stamp;
      const std::size_t size = std::min(n - at, chunk.bytes.size());
      std::copy_n(message->begin() + static_cast<std::ptrdiff_t>(at), size, chunk.bytes.begin());
      chunk.size = static_cast<std::uint8_t>(size);
      if (!input.queue.push(chunk)) {
        input.lost.fetch_add(1, std::memory_order_relaxed);
        return;
      }
      at += size;
    }
  }
};

void quiet(const char*) {}

// A client of the game's own that hears the JACK server go away. Looking for a server with it
// starts none and keeps libjack's messages off standard error (it would print some on every
// look that finds none).
class JackWatch {
 public:
  static std::unique_ptr<JackWatch> open() {
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    jack_client_t* client = jack_client_open("Podium watch", JackNoStartServer, nullptr);
    if (!client) return nullptr;
    auto watch = std::make_unique<JackWatch>(client);
    jack_on_shutdown(client, &JackWatch::on_shutdown, watch.get());
    if (jack_activate(client) != 0) return nullptr;
    return watch;
  }
  explicit JackWatch(jack_client_t* client) : client_(client) {}
  ~JackWatch() { jack_client_close(client_); }
  JackWatch(const JackWatch&) = delete;
  JackWatch& operator=(const JackWatch&) = delete;

  bool gone() const { return gone_.load(std::memory_order_acquire); }

 private:
  static void on_shutdown(void* self) {
    static_cast<JackWatch*>(self)->gone_.store(true, std::memory_order_release);
  }

  jack_client_t* client_;
  std::atomic<bool> gone_{false};
};

struct System {
  RtMidi::Api api;
  const char* name;
  const char* absent;  // what its absence is called
  // Lists the system's inputs and carries the game's own port.
  std::unique_ptr<Input> own;
  std::vector<std::unique_ptr<Input>> inputs;
  // Inputs that failed to open: tried again once they have vanished and come back.
  std::set<std::string> refused;
  std::uint64_t next_look = 0;
  std::unique_ptr<JackWatch> jack_watch;  // JACK only
};

bool compiled(RtMidi::Api api) {
  std::vector<RtMidi::Api> apis;
  RtMidi::getCompiledApi(apis);
  return std::find(apis.begin(), apis.end(), api) != apis.end();
}

// Whether the system is there; looking for it prints nothing.
bool available(RtMidi::Api api) {
  if (!compiled(api)) return false;
  if (api == RtMidi::LINUX_ALSA) return ::access(kAlsaSequencerDevice, R_OK | W_OK) == 0;
  if (api == RtMidi::UNIX_JACK) return JackWatch::open() != nullptr;
  return true;
}

std::vector<std::string> port_names(RtMidiIn& in) {
  std::vector<std::string> names;
  const unsigned count = in.getPortCount();
  for (unsigned i = 0; i < count; ++i) names.push_back(in.getPortName(i));
  return names;
}

bool contains_any_case(const std::string& text, const std::string& part) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  return lower(text).find(lower(part)) != std::string::npos;
}

std::array<System, 2> all_systems() {
  return {{{RtMidi::LINUX_ALSA, "ALSA sequencer", "no ALSA sequencer", {}, {}, {}, 0, {}},
           {RtMidi::UNIX_JACK, "JACK", "no JACK server", {}, {}, {}, 0, {}}}};
}

}  // namespace

struct MidiInput::Impl {
  Impl(MidiOptions o, Log& l) : options(std::move(o)), log(l) {}
  ~Impl() {
    // Never closed: libjack crashes unregistering a port once its server has gone.
    for (auto& in : abandoned) (void)in.release();
  }

  void refresh_system(System& s, std::uint64_t now, const Closed& closed);
  // Whether the system is there now; for JACK, this keeps a watch on the server.
  bool look_for(System& s);
  // The JACK server has gone: its inputs are dropped without a word to it.
  void abandon(System& s, const Closed& closed);
  bool open_own_port(System& s);
  void open_input(System& s, unsigned index, const std::string& name);
  // Runs an RtMidi call; false (after logging why) when it failed.
  template <class F>
  bool attempt(const std::string& what, F&& call);

  MidiOptions options;
  Log& log;
  ErrorNotes errors;
  std::array<System, 2> systems = all_systems();
  std::vector<std::unique_ptr<RtMidiIn>> abandoned;
  bool first_refresh = true;
  std::uint64_t next_refresh = 0;
  int next_source = 1;
};

template <class F>
bool MidiInput::Impl::attempt(const std::string& what, F&& call) {
  std::string problem;
  try {
    call();
  } catch (const std::exception& e) {
    problem = e.what();
  }
  for (auto& [type, text] : errors.take()) {
    if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) continue;
    if (problem.empty()) problem = text;
  }
  if (problem.empty()) return true;
  log.write("MIDI: " + what + ": " + problem);
  return false;
}

bool MidiInput::Impl::open_own_port(System& s) {
  auto own = std::make_unique<Input>();
  own->source = next_source++;
  own->name = kOwnPortName;
  Input& input = *own;
  const bool made = attempt(std::string("no input through the ") + s.name, [&] {
    input.in = std::make_unique<RtMidiIn>(s.api, kClientName);
    input.in->setErrorCallback(&ErrorNotes::callback, &errors);
    input.in->setCallback(&Input::on_message, &input);
  });
  if (!made) return false;
  // Without a port of its own the game still opens the inputs it finds.
  if (attempt(std::string("no input port \"") + kOwnPortName + "\" on the " + s.name,
              [&] { input.in->openVirtualPort(kOwnPortName); }))
    log.write(std::string("MIDI: input port \"") + kOwnPortName + "\" open on the " + s.name);
  s.own = std::move(own);
  return true;
}

void MidiInput::Impl::open_input(System& s, unsigned index, const std::string& name) {
  auto opened = std::make_unique<Input>();
  opened->source = next_source++;
  opened->name = name;
  Input& input = *opened;
  const bool ok = attempt("could not open \"" + name + "\"", [&] {
    input.in = std::make_unique<RtMidiIn>(s.api, kClientName);
    input.in->setErrorCallback(&ErrorNotes::callback, &errors);
    input.in->setCallback(&Input::on_message, &input);
    input.in->openPort(index, "in");
  });
  if (!ok || !input.in->isPortOpen()) {
    s.refused.insert(name);
    return;
  }
  log.write("MIDI: input \"" + name + "\" open (" + s.name + ")");
  s.inputs.push_back(std::move(opened));
}

bool MidiInput::Impl::look_for(System& s) {
  if (s.api != RtMidi::UNIX_JACK) return available(s.api);
  s.jack_watch = JackWatch::open();
  return s.jack_watch != nullptr;
}

void MidiInput::Impl::abandon(System& s, const Closed& closed) {
  log.write(std::string("MIDI: the ") + s.name + " server has gone; its inputs are closed");
  for (auto& input : s.inputs) {
    closed(input->source);
    abandoned.push_back(std::move(input->in));
  }
  s.inputs.clear();
  s.refused.clear();
  abandoned.push_back(std::move(s.own->in));
  s.own.reset();
  s.jack_watch.reset();
}

void MidiInput::Impl::refresh_system(System& s, std::uint64_t now, const Closed& closed) {
  if (s.own && s.jack_watch && s.jack_watch->gone()) {
    abandon(s, closed);
    s.next_look = now + kJackRetryNs;
  }
  if (!s.own) {
    if (now < s.next_look) return;
    s.next_look = now + (s.api == RtMidi::UNIX_JACK ? kJackRetryNs : kRefreshNs);
    if (!look_for(s) || !open_own_port(s)) return;
  }
  std::vector<std::string> names;
  if (!attempt(std::string("cannot list the inputs of the ") + s.name,
               [&] { names = port_names(*s.own->in); }))
    return;
  auto listed = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  std::erase_if(s.inputs, [&](const std::unique_ptr<Input>& input) {
    if (listed(input->name)) return false;
    log.write("MIDI: input \"" + input->name + "\" closed");
    closed(input->source);
    return true;
  });
  std::erase_if(s.refused, [&](const std::string& name) { return !listed(name); });
  for (unsigned i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (s.refused.contains(name)) continue;
    if (!options.name_filter.empty() && !contains_any_case(name, options.name_filter)) continue;
    const bool open = std::any_of(s.inputs.begin(), s.inputs.end(),
                                  [&](const auto& input) { return input->name == name; });
    if (!open) open_input(s, i, name);
  }
}

MidiInput::MidiInput(MidiOptions options, Log& log)
    : impl_(std::make_unique<Impl>(std::move(options), log)) {}

MidiInput::~MidiInput() = default;

void MidiInput::refresh(std::uint64_t now, const Closed& closed) {
  if (!impl_->options.enabled || now < impl_->next_refresh) return;
  impl_->next_refresh = now + kRefreshNs;
  for (System& s : impl_->systems) impl_->refresh_system(s, now, closed);
  if (!impl_->first_refresh) return;
  impl_->first_refresh = false;
  const bool none = std::none_of(impl_->systems.begin(), impl_->systems.end(),
                                 [](const System& s) { return s.own != nullptr; });
  if (none)
    impl_->log.write(
        "MIDI: no MIDI system (no ALSA sequencer, no JACK server); playing without MIDI "
        "keyboards");
}

void MidiInput::drain(const Receiver& receive) {
  auto drain_one = [&](Input& input) {
    while (std::optional<MidiChunk> chunk = input.queue.pop())
      receive(input.source, std::span<const std::uint8_t>(chunk->bytes.data(), chunk->size),
              chunk->stamp);
    if (const std::uint32_t lost = input.lost.exchange(0, std::memory_order_relaxed))
      impl_->log.write("MIDI: " + std::to_string(lost) + " messages from \"" + input.name +
                       "\" were lost");
  };
  for (System& s : impl_->systems) {
    if (s.own) drain_one(*s.own);
    for (auto& input : s.inputs) drain_one(*input);
  }
}

std::size_t MidiInput::open_inputs() const {
  std::size_t n = 0;
  for (const System& s : impl_->systems) n += (s.own ? 1 : 0) + s.inputs.size();
  return n;
}

std::vector<std::string> list_midi_inputs(std::vector<std::string>& absent) {
  std::vector<std::string> names;
  for (const System& s : all_systems()) {
    if (!available(s.api)) {
      absent.push_back(s.absent);
      continue;
    }
    try {
      RtMidiIn in(s.api, kClientName);
      for (std::string& name : port_names(in)) names.push_back(std::move(name));
    } catch (const std::exception& e) {
      absent.push_back(std::string(s.absent) + " (" + e.what() + ")");
    }
  }
  return names;
}

}  // namespace podium::sdl
