// Start-up on the headless host: a fresh process loads the program, runs
// it until its first full paint is done and it waits for input.
#include <benchmark/benchmark.h>

#include "tests/harness/scenario.h"

namespace {

void BM_StartUpToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    tessary::test::RunScenario([] {
      tessary::test::Scenario scenario;
      scenario.Start();
    });
  }
}
BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
