// Saving an edited 21x21 puzzle that already has its name: SavePuzzle on
// the program's thread, from the call until it returns (encoding every clue
// row of the list, the temporary file, the rename). The grid has as many
// entries as the fullest pattern we build (blackened squares on every third
// diagonal), each clue the editor's 60 characters at most.
#include <chrono>
#include <string>
#include <vector>

#include "bench/single_scenario.h"
#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "store/store.h"

namespace {

using tessary::test::Scenario;
using tessary::test::ScenarioOptions;

constexpr int Size = 21;

std::string FullGrid() {
  std::string grid;
  for (int r = 0; r < Size; r++)
    for (int c = 0; c < Size; c++)
      grid += (r + c) % 3 == 2 ? '$' : static_cast<char>('A' + (r * 7 + c) % 26);
  return grid;
}

// Runs of two or more open squares, across then down.
int Entries(const std::string& grid) {
  int count = 0;
  for (int across = 0; across < 2; across++)
    for (int line = 0; line < Size; line++) {
      int run = 0;
      for (int k = 0; k <= Size; k++) {
        const bool open = k < Size && grid[across ? line * Size + k : k * Size + line] != '$';
        if (open) {
          run++;
        } else {
          if (run >= 2) count++;
          run = 0;
        }
      }
    }
  return count;
}

int clueCount = 0;

Scenario& EditedPuzzle() {
  static Scenario* scenario = [] {
    PuzzleContent content;
    content.size = Size;
    content.grid = FullGrid();
    clueCount = Entries(content.grid);
    for (int k = 0; k < clueCount; k++) {
      std::string clue = "Clue " + std::to_string(k + 1) + " ";
      clue.resize(MaxClueLength, 'x');
      content.clues.push_back(clue);
    }
    content.heading1 = "The Sunday Puzzle";
    content.heading2 = "by the whole team";
    content.justify1 = 1;
    std::string bytes, list;
    EncodePuzzleFile(content, &bytes);
    AppendListRecord("", "BIG.TXT", &list);
    ScenarioOptions options{1920, 1080, {{"BIG.TXT", bytes}, {PuzzleListName, list}}, {}};
    tessary::test::harness::InScenarioChild() = true;
    auto* s = new Scenario(options);
    s->Start();
    // Edit a Puzzle, then OKAY on the one name.
    s->Key('M', false, false, true);
    s->Key('E');
    HWND okay = 0;
    s->OnProgramThread([&] { okay = GetDlgItem(Mainwnd, IdEditOkay); });
    s->ClickWindow(okay);
    return s;
  }();
  return *scenario;
}

void BM_SavePuzzle21(benchmark::State& state) {
  Scenario& s = EditedPuzzle();
  int entries = 0, result = 0;
  std::string name;
  s.OnProgramThread([&] {
    entries = NumAcross + NumDown;
    name = szFileName;
  });
  if (entries != clueCount || name != "BIG.TXT") {
    state.SkipWithError("the puzzle did not open as written");
    return;
  }
  for (auto _ : state) {
    std::chrono::duration<double> took{};
    s.OnProgramThread([&] {
      changes = 1;
      const auto start = std::chrono::steady_clock::now();
      result = SavePuzzle(Mainwnd, 0);
      took = std::chrono::steady_clock::now() - start;
    });
    state.SetIterationTime(took.count());
  }
  if (result != 1 || s.MessageBoxShown()) state.SkipWithError("the save failed");
  state.counters["clues"] = entries;
  state.counters["bytes"] = static_cast<double>(s.ReadFile("BIG.TXT").size());
}
BENCHMARK(BM_SavePuzzle21)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksAndLeave(argc, argv); }
