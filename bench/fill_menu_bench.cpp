// The Fill menu with the default word lists, in a numbered 15 x 15 grid at
// 1024x768, timed as the maker waits: Suggest Words from the command until
// the dialog is on the screen with its list filled and painted and the
// program waits for input (the first suggestion of a run also reads the
// lists and builds their index, and is timed once on its own); Fill the
// Grid from the command until the filled grid is painted.
#include <chrono>

#include "app/crosswrd.h"
#include "bench/single_scenario.h"

namespace {

using tessary::test::Scenario;

// A standard symmetric 15 x 15 pattern.
const char* const Rows[] = {
    "......#....#...", "......#........", "...............", "...#......#....", "##...#.....#...",
    "....#....#.....", "......#.....###", "...............", "###.....#......", ".....#....#....",
    "...#.....#...##", "....#......#...", "...............", "........#......", "...#....#......",
};

Scenario& SuggestScenario() {
  static Scenario* scenario = [] {
    Scenario* s = bench::StartProcessScenario(1024, 768);
    s->Key('M', false, false, true);  // Main Options
    s->Key('N');                      // Make a New Puzzle, 15 squares a side
    s->Key(VK_TAB);
    s->Key(VK_SPACE);  // OKAY
    s->OnProgramThread([] {
      for (int r = 0; r < 15; r++)
        for (int c = 0; c < 15; c++) AnswerPtr[r * 15 + c] = Rows[r][c] == '#' ? '$' : ' ';
      SendMessage(Mainwnd, WM_COMMAND, IdShadingDone, 0);
      SetFocus(Mainwnd);
    });
    return s;
  }();
  return *scenario;
}

// Seconds from the command to the dialog waiting for input; Escape closes
// it again, untimed.
double SuggestOnce(Scenario& s) {
  const auto start = std::chrono::steady_clock::now();
  s.OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdSuggestWords, 0); });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  s.Key(VK_ESCAPE);
  return seconds;
}

void BM_FirstSuggestionReadsTheLists(benchmark::State& state) {
  Scenario& s = SuggestScenario();
  for (auto _ : state) state.SetIterationTime(SuggestOnce(s));
}
BENCHMARK(BM_FirstSuggestionReadsTheLists)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void BM_SuggestFirstAcross15(benchmark::State& state) {
  Scenario& s = SuggestScenario();
  for (auto _ : state) state.SetIterationTime(SuggestOnce(s));
}
BENCHMARK(BM_SuggestFirstAcross15)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FillTheGrid15(benchmark::State& state) {
  Scenario& s = SuggestScenario();
  for (auto _ : state) {
    s.OnProgramThread([] {
      for (int k = 0; k < NumSqs * NumSqs; k++)
        if (AnswerPtr[k] != '$') AnswerPtr[k] = ' ';
    });
    const auto start = std::chrono::steady_clock::now();
    s.OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdFillGrid, 0); });
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (s.MessageBoxShown()) {
      state.SkipWithError(s.MessageBoxText().c_str());
      return;
    }
    bool filled = true;
    s.OnProgramThread([&] {
      for (int k = 0; k < NumSqs * NumSqs; k++) filled = filled && AnswerPtr[k] != ' ';
    });
    if (!filled) {
      state.SkipWithError("squares were left empty");
      return;
    }
  }
}
BENCHMARK(BM_FillTheGrid15)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksAndLeave(argc, argv); }
