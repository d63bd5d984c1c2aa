// The note-event parser against the literal reference scan, in megabytes per second:
//   realistic/N       a melody of N notes (chords, zero-velocity ends), two lines per note
//   lines/N           the same kind of file with N lines
//   unended/N         N starts of one note that never find an end (the literal scan's worst case)
//   far_end/N         N starts of one note, all closed by one end line at the very end
//   size/N            a realistic melody cut to N bytes, beside memchr/N: a plain line count
//                     of the same text, the speed of memory
// The reference runs only on sizes where it finishes in reasonable time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "bench/realistic_melody.h"
#include "melody/exg.h"
#include "melody/note_event_parser.h"
#include "tests/support/reference_scan.h"

namespace podium {
namespace {

std::string unended(std::int64_t starts) {
  std::string text = "480 1 120 4\n";
  for (std::int64_t k = 0; k < starts; ++k) {
    text += std::to_string(k * 10) + " On ch=1 n=60 v=90\n";
  }
  return text;
}

std::string far_end(std::int64_t starts) {
  return unended(starts) + std::to_string(starts * 10) + " Off ch=1 n=60 v=0\n";
}

void run_fast(benchmark::State& state, const std::string& text) {
  std::int32_t clock_in_frame = 0;
  float ratio = 0.0f;
  for (auto _ : state) {
    parse_note_events(text, "bench", clock_in_frame, ratio);
    benchmark::DoNotOptimize(exg::midi_list.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["records"] = static_cast<double>(exg::midi_list.size());
}

void run_reference(benchmark::State& state, const std::string& text) {
  std::size_t records = 0;
  for (auto _ : state) {
    const reference::State result = reference::parse(text, {});
    records = result.midi_list.size();
    benchmark::DoNotOptimize(records);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["records"] = static_cast<double>(records);
}

void fast_realistic(benchmark::State& s) {
  run_fast(s, realistic(s.range(0)));
}
void reference_realistic(benchmark::State& s) {
  run_reference(s, realistic(s.range(0)));
}

// A realistic file cut to exactly N lines (about two lines per note).
std::string lines(std::int64_t count) {
  std::string text = realistic(count / 2 + 16);
  std::size_t at = 0;
  for (std::int64_t k = 0; k < count && at != std::string::npos; ++k) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return text.substr(0, at);
}
void fast_lines(benchmark::State& s) {
  run_fast(s, lines(s.range(0)));
}
void reference_lines(benchmark::State& s) {
  run_reference(s, lines(s.range(0)));
}

void fast_unended(benchmark::State& s) {
  run_fast(s, unended(s.range(0)));
}
void reference_unended(benchmark::State& s) {
  run_reference(s, unended(s.range(0)));
}
void fast_far_end(benchmark::State& s) {
  run_fast(s, far_end(s.range(0)));
}
void reference_far_end(benchmark::State& s) {
  run_reference(s, far_end(s.range(0)));
}

// A realistic melody of about `bytes` bytes, cut after a whole line; made once per size.
const std::string& of_size(std::int64_t bytes) {
  static std::map<std::int64_t, std::string> made;
  std::string& text = made[bytes];
  if (text.empty()) text = realistic_of_size(bytes);
  return text;
}

void fast_size(benchmark::State& s) {
  run_fast(s, of_size(s.range(0)));
}

void memchr_size(benchmark::State& state) {
  const std::string& text = of_size(state.range(0));
  for (auto _ : state) {
    std::size_t lines = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
      at = static_cast<const char*>(found) + 1;
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// 7 KB to 200 MB: from the smallest shipped melody to far beyond any real one.
constexpr std::int64_t kSizes[] = {7'000, 70'000, 700'000, 7'000'000, 70'000'000, 200'000'000};

void sizes(benchmark::internal::Benchmark* b) {
  for (std::int64_t size : kSizes) b->Arg(size);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(fast_size)->Name("parser/size")->Apply(sizes);
BENCHMARK(memchr_size)->Name("memchr/size")->Apply(sizes);

BENCHMARK(fast_realistic)
    ->Name("fast/realistic")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(reference_realistic)
    ->Name("reference/realistic")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(fast_lines)->Name("fast/lines")->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(reference_lines)->Name("reference/lines")->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(fast_unended)
    ->Name("fast/unended")
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(reference_unended)
    ->Name("reference/unended")
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(fast_far_end)
    ->Name("fast/far_end")
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(reference_far_end)
    ->Name("reference/far_end")
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace podium

BENCHMARK_MAIN();
