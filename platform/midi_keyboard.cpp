#include "platform/midi_keyboard.h"

#include "platform/button.h"
#include "platform/object.h"
#include "platform/pointer_input.h"
#include "platform/runtime.h"
#include "platform/widget.h"

namespace podium {

Object* find_pitch_class_target(const Runtime& runtime, int pitch_class) {
  const Widget* best = nullptr;
  for (const Widget* w : runtime.widgets()) {
    const Object& o = w->object();
    if (!o.active_in_hierarchy()) continue;
    const auto* button = o.get_component<Button>();
    if (!button || button->pitch_class() != pitch_class) continue;
    if (!best || w->depth() >= best->depth()) best = w;
  }
  return best ? &best->object() : nullptr;
}

MidiKeyboard::Outcome MidiKeyboard::receive(int source, std::span<const std::uint8_t> bytes,
                                            std::uint64_t stamp, Runtime& runtime) {
  Outcome outcome;
  notes_.clear();
  readers_[source].read(bytes, notes_);
  for (const MidiNote& n : notes_) {
    switch (n.kind) {
      case MidiNote::Kind::On:
        note_on({source, n.channel, n.note}, stamp, runtime, outcome);
        break;
      case MidiNote::Kind::Off: {
        const NoteId off{source, n.channel, n.note};
        notes_off([&](const NoteId& id) { return id == off; }, stamp, runtime, outcome);
        break;
      }
      case MidiNote::Kind::AllOff:
        notes_off([&](const NoteId& id) { return id.source == source && id.channel == n.channel; },
                  stamp, runtime, outcome);
        break;
    }
  }
  return outcome;
}

MidiKeyboard::Outcome MidiKeyboard::close_source(int source, Runtime& runtime) {
  Outcome outcome;
  notes_off([&](const NoteId& id) { return id.source == source; }, 0, runtime, outcome);
  readers_.erase(source);
  return outcome;
}

std::size_t MidiKeyboard::keys_held() const {
  std::size_t n = 0;
  for (const Key& key : keys_) n += key.pressed_at ? 1 : 0;
  return n;
}

void MidiKeyboard::note_on(const NoteId& id, std::uint64_t stamp, Runtime& runtime,
                           Outcome& outcome) {
  const int pitch_class = id.note % 12;
  Key& key = keys_[static_cast<std::size_t>(pitch_class)];
  key.notes.insert(id);
  if (key.pressed_at && key.struck_at && stamp >= key.struck_at &&
      stamp - key.struck_at < kTogetherNs)
    return;
  let_go(pitch_class, stamp, runtime, outcome);
  Object* target = find_pitch_class_target(runtime, pitch_class);
  if (!target) return;
  const Vec2 centre = target->component<Widget>().rect().centre();
  key.pressed_at = centre;
  key.struck_at = stamp;
  runtime.pointer().queue(
      {PointerEvent::Kind::Down, kFirstMidiPointer + pitch_class, centre, false, stamp});
  outcome.queued = true;
  outcome.pressed = true;
}

template <class Matches>
void MidiKeyboard::notes_off(Matches matches, std::uint64_t stamp, Runtime& runtime,
                             Outcome& outcome) {
  for (int pitch_class = 0; pitch_class < 12; ++pitch_class) {
    Key& key = keys_[static_cast<std::size_t>(pitch_class)];
    if (std::erase_if(key.notes, matches) == 0 || !key.notes.empty()) continue;
    let_go(pitch_class, stamp, runtime, outcome);
  }
}

void MidiKeyboard::let_go(int pitch_class, std::uint64_t stamp, Runtime& runtime,
                          Outcome& outcome) {
  Key& key = keys_[static_cast<std::size_t>(pitch_class)];
  if (!key.pressed_at) return;
  runtime.pointer().queue(
      {PointerEvent::Kind::Up, kFirstMidiPointer + pitch_class, *key.pressed_at, false, stamp});
  key.pressed_at.reset();
  outcome.queued = true;
}

}  // namespace podium
