// The solve chooser over a library of 5,000 saved puzzles: the Solve a
// Puzzle command from the welcome screen until the chooser is up and the
// program waits for input. QUIT between iterations is not timed. The first
// opening of a run reads each listed puzzle's completion byte (reported as
// the counter first_ms); later ones read only files that changed since.
// The library is made two seconds before it is used, as a real one is older
// than a file just written, whose completion is always read again.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/crosswrd.h"
#include "bench/single_scenario.h"
#include "store/format.h"

namespace {

using tessary::test::Scenario;
using tessary::test::ScenarioOptions;

constexpr int PuzzleCount = 5000;

// The word square CAT / ARE / TEN in an 8 grid; every tenth puzzle has an
// empty square, so the chooser leaves it out.
std::string SmallPuzzle(bool complete) {
  PuzzleContent content;
  content.size = 8;
  content.grid = std::string(complete ? "CAT$$$$$" : "CA $$$$$") + "ARE$$$$$" + "TEN$$$$$";
  content.grid.resize(64, '$');
  content.clues = {"Purring pet",   "Exist",      "Two fives",
                   "Lion's cousin", "Is, plural", "Perfect score"};
  content.heading1 = "Word Square";
  content.heading2 = std::string(1, ' ');  // g++ 12 -O2 warns wrongly on = " "
  content.justify1 = 1;
  std::string bytes;
  EncodePuzzleFile(content, &bytes);
  return bytes;
}

Scenario& Library() {
  static Scenario* scenario = [] {
    ScenarioOptions options;
    const std::string complete = SmallPuzzle(true), incomplete = SmallPuzzle(false);
    std::string list;
    for (int k = 0; k < PuzzleCount; k++) {
      char name[NameFieldSize];
      std::snprintf(name, sizeof name, "P%04d.TXT", k);
      options.files.emplace_back(name, k % 10 == 9 ? incomplete : complete);
      AppendListRecord(std::string(list), name, &list);
    }
    options.files.emplace_back(PuzzleListName, list);
    tessary::test::harness::InScenarioChild() = true;
    auto* s = new Scenario(options);
    s->Start();
    sleep(2);
    return s;
  }();
  return *scenario;
}

void Command(Scenario& s, int id) {
  s.OnProgramThread([id] { PostMessage(MainWindow, WM_COMMAND, static_cast<WPARAM>(id), 0); });
}

void BM_SolveChooser5000(benchmark::State& state) {
  Scenario& s = Library();
  static const double firstMs = [&s] {
    const auto start = std::chrono::steady_clock::now();
    Command(s, CmdSolvePuzzle);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    Command(s, IdSolveQuit);
    return took.count();
  }();
  int listed = 0;
  for (auto _ : state) {
    Command(s, CmdSolvePuzzle);
    state.PauseTiming();
    s.OnProgramThread([&] {
      listed =
          static_cast<int>(SendMessage(GetDlgItem(MainWindow, IdSolveList), LB_GETCOUNT, 0, 0));
    });
    Command(s, IdSolveQuit);
    state.ResumeTiming();
  }
  // The complete puzzles only: 9 in 10.
  if (listed != PuzzleCount - PuzzleCount / 10)
    state.SkipWithError("the chooser lists the wrong number");
  state.counters["listed"] = listed;
  state.counters["first_ms"] = firstMs;
}
BENCHMARK(BM_SolveChooser5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksAndLeave(argc, argv); }
