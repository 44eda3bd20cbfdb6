// Shared by benchmarks that drive one program for the whole process: the
// scenario outlives the benchmark loop, and the process leaves without the
// exit handlers that would wait for the program's still-running thread.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include "tests/harness/harness_internal.h"
#include "tests/harness/scenario.h"

namespace bench {

inline tessary::test::Scenario* StartProcessScenario(int width, int height) {
  tessary::test::harness::InScenarioChild() = true;
  auto* scenario =
      new tessary::test::Scenario(tessary::test::ScenarioOptions{width, height, {}, {}});
  scenario->Start();
  return scenario;
}

inline int RunBenchmarksAndLeave(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::fflush(stdout);
  _exit(0);
}

}  // namespace bench
