// One typed letter in a numbered 21x21 grid at 1920x1080: the key-down, the
// character and the repaint they cause, from the key's press until the
// program waits for input again (this includes handing the key over from
// the driving thread, so it is an upper bound).

#include "app/crosswrd.h"
#include "bench/single_scenario.h"

namespace {

using tessary::test::Scenario;

Scenario& LetterEntry() {
  static Scenario* scenario = [] {
    Scenario* s = bench::StartProcessScenario(1920, 1080);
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

int main(int argc, char** argv) { return bench::RunBenchmarksAndLeave(argc, argv); }
