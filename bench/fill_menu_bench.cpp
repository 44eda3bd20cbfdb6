// The Fill menu with the default word lists, in a numbered 15 x 15 grid at
// 1024x768, timed as the maker waits: Suggest Words from the command until
// the dialog is on the screen with its list filled and painted and the
// program waits for input (the first suggestion of a run also reads the
// lists and builds their index, and is timed on its own, on a first run
// and on later ones); Fill the
// Grid from the command until the filled grid is painted; Cancel in the
// progress box from the key until the grid stands as before.
#include <chrono>
#include <thread>

#include "bench/single_scenario.h"
#include "fill/fill.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "win/host/headless.h"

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

// Seconds from the command to the dialog waiting for input, or -1 when no
// dialog with words came; Escape closes it again, untimed.
double SuggestOnce(Scenario& s) {
  const auto start = std::chrono::steady_clock::now();
  s.OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdSuggestWords, 0); });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int words = 0;
  for (HWND dlg : s.WindowsOfClass("#32770")) {
    s.OnProgramThread([&] {
      words = static_cast<int>(SendDlgItemMessage(dlg, IdSuggestList, LB_GETCOUNT, 0, 0));
    });
  }
  s.Key(VK_ESCAPE);
  return words > 0 ? seconds : -1;
}

void TimeSuggestions(benchmark::State& state) {
  Scenario& s = SuggestScenario();
  for (auto _ : state) {
    const double seconds = SuggestOnce(s);
    if (seconds < 0) {
      state.SkipWithError("no suggestion dialog with words came up");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

// The scenario's home is new, so the first suggestion also makes the cache
// of the default list, as on the first run of the program.
void BM_FirstSuggestionReadsTheLists(benchmark::State& state) { TimeSuggestions(state); }
BENCHMARK(BM_FirstSuggestionReadsTheLists)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The first suggestion of every later run: the index is gone, as when the
// program starts, and the default list is read from the cache.
void BM_FirstSuggestionOfALaterRun(benchmark::State& state) {
  Scenario& s = SuggestScenario();
  for (auto _ : state) {
    s.OnProgramThread([] {
      delete FillIndex;
      FillIndex = nullptr;
      delete FillWords;
      FillWords = nullptr;
    });
    const double seconds = SuggestOnce(s);
    if (seconds < 0) {
      state.SkipWithError("no suggestion dialog with words came up");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_FirstSuggestionOfALaterRun)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_SuggestFirstAcross15(benchmark::State& state) { TimeSuggestions(state); }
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
    // A fill ends with its report; anything else is a failure.
    if (!s.MessageBoxShown() || s.MessageBoxText().rfind("The grid is filled.", 0) != 0) {
      state.SkipWithError(s.MessageBoxShown() ? s.MessageBoxText().c_str() : "no fill report");
      return;
    }
    s.PressMessageBoxButton("OK");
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

// The standard puzzle given up, and a new 15 x 15 without a blackened
// square made: no word list fills it soon, so its search runs until it is
// cancelled.
Scenario& OpenGridScenario() {
  static Scenario* scenario = [] {
    Scenario* s = &SuggestScenario();
    s->OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdCancelPuzzle, 0); });
    s->Key('M', false, false, true);
    s->Key('N');
    s->Key(VK_TAB);
    s->Key(VK_SPACE);
    s->OnProgramThread([] {
      SendMessage(Mainwnd, WM_COMMAND, IdShadingDone, 0);
      SetFocus(Mainwnd);
    });
    return s;
  }();
  return *scenario;
}

// From the Escape key that cancels a running search (the key of the box's
// Cancel button) until the box is gone, the grid as it was and the program
// waits for input again.
void BM_CancelTheFill15(benchmark::State& state) {
  Scenario& s = OpenGridScenario();
  auto* host = dynamic_cast<win::host::HeadlessHost*>(win::host::CurrentHost());
  if (host == nullptr) {
    state.SkipWithError("not the headless host");
    return;
  }
  for (auto _ : state) {
    std::chrono::steady_clock::time_point pressed;
    // The search keeps the program busy, so the key comes from beside it.
    std::thread user([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      pressed = std::chrono::steady_clock::now();
      host->inject(win::host::Event{win::host::EventKind::KeyDown, VK_ESCAPE, 0x1B, 0});
      host->inject(win::host::Event{win::host::EventKind::KeyUp, VK_ESCAPE, 0, 0});
    });
    s.OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdFillGrid, 0); });
    user.join();
    const auto idle = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(idle - pressed).count());
    if (s.MessageBoxShown()) {
      state.SkipWithError(s.MessageBoxText().c_str());
      return;
    }
    bool untouched = true;
    s.OnProgramThread([&] {
      for (int k = 0; k < NumSqs * NumSqs; k++) untouched = untouched && AnswerPtr[k] == ' ';
    });
    if (!untouched || !s.WindowsOfClass("#32770").empty()) {
      state.SkipWithError("the search ended before the key, or the box stayed");
      return;
    }
  }
}
BENCHMARK(BM_CancelTheFill15)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksAndLeave(argc, argv); }
