// Suggest Words with the default word lists, in a numbered 15 x 15 grid at
// 1024x768: from the command until the dialog is on the screen with its
// list filled and painted and the program waits for input (the time the
// maker waits). The first suggestion of a run also reads the lists and
// builds their index; it is timed once on its own.
#include <chrono>
#include <string>

#include "app/crosswrd.h"
#include "bench/single_scenario.h"

namespace {

using tessary::test::Scenario;

// A symmetric 15 x 15 pattern of 4- to 7-letter entries; the rows below
// the middle one are the rows above it turned round.
const char* const UpperRows[] = {
    "....#.....#....", "....#.....#....", "....#.....#....", ".......#...#...",
    "###....#....###", "......#....#...", "...#.....#.....", "....#.....#....",
};

Scenario& SuggestScenario() {
  static Scenario* scenario = [] {
    Scenario* s = bench::StartProcessScenario(1024, 768);
    s->Key('M', false, false, true);  // Main Options
    s->Key('N');                      // Make a New Puzzle, 15 squares a side
    s->Key(VK_TAB);
    s->Key(VK_SPACE);  // OKAY
    s->OnProgramThread([] {
      for (int r = 0; r < 15; r++) {
        const std::string row = r < 8 ? UpperRows[r] : UpperRows[14 - r];
        for (int c = 0; c < 15; c++) {
          const char code = r < 8 ? row[static_cast<size_t>(c)] : row[static_cast<size_t>(14 - c)];
          AnswerPtr[r * 15 + c] = code == '#' ? '$' : ' ';
        }
      }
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

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksAndLeave(argc, argv); }
