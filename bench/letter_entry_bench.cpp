// One typed letter in a numbered 21x21 grid at 1920x1080: the key-down, the
// character and the repaint they cause, from the key's press until the
// program waits for input again (this includes handing the key over from
// the driving thread, so it is an upper bound).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include "app/crosswrd.h"
#include "tests/harness/harness_internal.h"
#include "tests/harness/scenario.h"

namespace {

using tessary::test::Scenario;

Scenario& LetterEntry() {
  static Scenario* scenario = [] {
    // This process runs this one scenario for its whole life.
    tessary::test::harness::InScenarioChild() = true;
    auto* s = new Scenario(tessary::test::ScenarioOptions{1920, 1080, {}, {}});
    s->Start();
    s->Key('M', false, false, true);  // Main Options
    s->Key('N');                      // Make a New Puzzle
    s->Key(VK_END);                   // 21 squares a side
    s->Key(VK_TAB);
    s->Key(VK_SPACE);  // OKAY
    s->OnProgramThread([] {
      for (int i = 0; i < NumSqs * NumSqs; i++)
        if (i % 7 == 3) AnswerPtr[i] = '$';
      SendMessage(Mainwnd, WM_COMMAND, IdShadingDone, 0);
      SetFocus(Mainwnd);
    });
    return s;
  }();
  return *scenario;
}

void BM_TypeOneLetter21(benchmark::State& state) {
  Scenario& scenario = LetterEntry();
  for (auto _ : state) scenario.Type("a");
}
BENCHMARK(BM_TypeOneLetter21)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The program's thread is still waiting for input: leave without running
  // the exit handlers that would wait for it.
  std::fflush(stdout);
  _exit(0);
}
