// One typed letter in a numbered 21x21 grid at 1920x1080: the key-down, the
// character and the repaint they cause, from the key's press until the
// program waits for input again (this includes handing the key over from
// the driving thread, so it is an upper bound). And the time the user waits
// for: from the program taking the key-down from the host until the host
// was given the square's new pixels to show.
#include <algorithm>
#include <chrono>

#include "bench/single_scenario.h"
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "win/host/headless.h"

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

void BM_KeyToSquarePresented21(benchmark::State& state) {
  Scenario& scenario = LetterEntry();
  for (auto _ : state) {
    RECT square{};
    scenario.OnProgramThread([&] {
      POINT origin{0, 0};
      ClientToScreen(Mainwnd, &origin);
      int16_t cornerX = 0, cornerY = 0;
      CurrentSquareCorner(&cornerX, &cornerY);
      square.left = static_cast<int16_t>(origin.x + cornerX);
      square.top = static_cast<int16_t>(origin.y + cornerY);
      square.right = static_cast<int16_t>(square.left + SqW);
      square.bottom = static_cast<int16_t>(square.top + SqW);
    });
    scenario.Type("a");
    auto* host = dynamic_cast<win::host::HeadlessHost*>(win::host::CurrentHost());
    const auto taken = host->keyDownTaken();
    double seconds = -1;
    for (const auto& p : host->presentedSinceKeyDown()) {
      if (p.x < square.right && p.x + p.w > square.left && p.y < square.bottom &&
          p.y + p.h > square.top) {
        seconds = std::chrono::duration<double>(p.at - taken).count();
        break;
      }
    }
    if (seconds < 0) {
      state.SkipWithError("the square was never presented");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_KeyToSquarePresented21)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksAndLeave(argc, argv); }
