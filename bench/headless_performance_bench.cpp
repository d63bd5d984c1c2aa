// A whole performance through the game screen with the headless backend: how many times faster
// than real time the game runs on its own, per melody, with the perfect bot at the keys.
#include <benchmark/benchmark.h>

#include <string>

#include "app/bots/play_session.h"
#include "app/paths.h"

namespace {

void BM_PerfectPerformance(benchmark::State& state) {
  podium::PlayOptions options;
  options.melody = std::to_string(state.range(0));
  options.instrument = "piano";
  options.bot = "perfect";
  options.asset_roots = podium::paths::asset_roots(PODIUM_BENCH_DATA_DIR);
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    const podium::PlayReport report = podium::play_headless(options);
    if (report.result != "Win!") state.SkipWithError("the perfect bot did not win");
    simulated += report.sim_seconds;
    wall += report.wall_seconds;
    state.counters["fixed_steps"] = static_cast<double>(report.fixed_steps);
    state.SetLabel(report.melody);
  }
  state.counters["times_real_time"] = wall > 0 ? simulated / wall : 0;
}

// Slot 7 is the longest melody; 0 and 8 stand for the other tiers.
BENCHMARK(BM_PerfectPerformance)->Arg(0)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
