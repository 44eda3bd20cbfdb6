// One full repaint of a numbered, lettered 21x21 grid at 1920x1080, timed
// on the program's thread from the invalidation to the end of the paint.
#include <chrono>

#include "app/app.h"
#include "bench/single_scenario.h"
#include "grid/grid.h"
#include "state/crosswrd.h"
#include "state/state.h"

namespace {

using tessary::test::Scenario;

// Built on the first call and kept for the rest of the process, so later calls reuse the same grid
// without setting it up again.
Scenario& NumberedGrid() {
  static Scenario* scenario = [] {
    Scenario* s = bench::StartProcessScenario(1920, 1080);
    s->OnProgramThread([] {
      DestroyChild(0);
      NumSqs = 21;
      SetPzlCoor(Mainwnd);
      // Square 3 becomes '$' because 3 % 7 is 3, square 4 gets 'E', and square 28 gets 'C' as the
      // letters wrap after 26.
      for (int i = 0; i < NumSqs * NumSqs; i++)
        AnswerPtr[i] = (i % 7 == 3 || i % 11 == 5) ? '$' : static_cast<char>('A' + i % 26);
      CalcNumbers();
      SquaresAreNumbered = 1;
      displaybox = 1;
      InvalidateRect(Mainwnd, nullptr, TRUE);
    });
    return s;
  }();
  return *scenario;
}

void BM_RepaintNumberedGrid21(benchmark::State& state) {
  Scenario& scenario = NumberedGrid();
  for (auto _ : state) {
    double seconds = 0;
    // Both clock readings are taken inside the lambda, so handing it to the program's thread is
    // not counted.
    scenario.OnProgramThread([&] {
      auto start = std::chrono::steady_clock::now();
      InvalidateRect(Mainwnd, nullptr, TRUE);
      // UpdateWindow sends WM_PAINT at once instead of leaving it to the message queue, so the
      // painting falls before the second clock reading.
      UpdateWindow(Mainwnd);
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_RepaintNumberedGrid21)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksAndLeave(argc, argv); }
