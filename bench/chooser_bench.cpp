// The solve chooser over a library of 5,000 saved puzzles: the Solve a
// Puzzle command from the welcome screen until the chooser is up and the
// program waits for input. QUIT between iterations is not timed.
//
// The library is used by two runs of the program, one after the other, as
// a user starts it day after day. The first run ever reads each listed
// puzzle (the counter uncached_ms) and leaves its answers in the cache
// folder; the next run's first opening (first_ms) reads only files that
// changed since, as do its later openings (the time per iteration). The
// library is made two seconds before it is used, as a real one is older
// than a file just written, whose completion is always read again.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/single_scenario.h"
#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"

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

// The home, data and cache folders both runs share.
std::string& Root() {
  static std::string root;
  return root;
}

void Command(Scenario& s, int id) {
  s.OnProgramThread([id] { PostMessage(Mainwnd, WM_COMMAND, static_cast<WPARAM>(id), 0); });
}

// The complete puzzles only: 9 in 10.
constexpr int Listed = PuzzleCount - PuzzleCount / 10;

int ListedNow(Scenario& s) {
  int listed = 0;
  s.OnProgramThread([&] {
    listed = static_cast<int>(SendMessage(GetDlgItem(Mainwnd, IdSolveList), LB_GETCOUNT, 0, 0));
  });
  return listed;
}

// The time of one opening; -1 when it lists the wrong number.
double OpeningMs(Scenario& s) {
  const auto start = std::chrono::steady_clock::now();
  Command(s, CmdSolvePuzzle);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  const bool right = ListedNow(s) == Listed;
  Command(s, IdSolveQuit);
  return right ? took.count() : -1;
}

// The first run, in a process of its own: it makes the library, opens the
// chooser once and ends. Its time comes back through a pipe.
double FirstRunEver() {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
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
    auto* s = new Scenario(options, Root());
    s->Start();
    sleep(2);
    const double ms = OpeningMs(*s);
    _exit(write(pipe_ends[1], &ms, sizeof ms) == sizeof ms ? 0 : 1);
  }
  close(pipe_ends[1]);
  double ms = -1;
  if (child < 0 || read(pipe_ends[0], &ms, sizeof ms) != sizeof ms) ms = -1;
  close(pipe_ends[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return ms;
}

// The next run over the same folders, in this process.
Scenario& NextRun() {
  static Scenario* scenario = [] {
    ScenarioOptions options;
    tessary::test::harness::InScenarioChild() = true;
    auto* s = new Scenario(options, Root());
    s->Start();
    return s;
  }();
  return *scenario;
}

void BM_SolveChooser5000(benchmark::State& state) {
  static const double uncachedMs = FirstRunEver();
  Scenario& s = NextRun();
  static const double firstMs = OpeningMs(s);
  int listed = 0;
  for (auto _ : state) {
    Command(s, CmdSolvePuzzle);
    state.PauseTiming();
    listed = ListedNow(s);
    Command(s, IdSolveQuit);
    state.ResumeTiming();
  }
  if (uncachedMs < 0) state.SkipWithError("the first run failed or listed the wrong number");
  if (firstMs < 0 || listed != Listed) state.SkipWithError("the chooser lists the wrong number");
  state.counters["listed"] = listed;
  state.counters["first_ms"] = firstMs;
  state.counters["uncached_ms"] = uncachedMs;
}
BENCHMARK(BM_SolveChooser5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::string pattern = (std::filesystem::temp_directory_path() / "chooser-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  Root() = pattern;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(Root(), ignored);
  std::fflush(stdout);
  _exit(0);
}
