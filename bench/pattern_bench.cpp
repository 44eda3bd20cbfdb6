// Find by Pattern over the default word list at 1024x768, timed as the
// maker waits: from a keystroke in the pattern field until the count and
// the list (the best 1,000) stand and the program waits for input. The
// lists are read once before timing, as an earlier fill or suggestion
// would have; the engine's search alone is timed beside it. The goal is
// under 20 ms a pattern.
#include <chrono>
#include <string>

#include "bench/single_scenario.h"
#include "fill/fill.h"
#include "fill/pattern.h"
#include "res/ids.h"

namespace {

using tessary::test::Scenario;

// Patterns a maker types: a short word's crossing letters, a long one's,
// a prefix, a suffix, and the whole list.
const char* const Patterns[] = {"?A?E", "S??R?N?", "RE*", "*ING", "*"};

HWND FindDialog(Scenario& s) {
  for (HWND dlg : s.WindowsOfClass("#32770"))
    if (s.Text(dlg) == "Find by Pattern") return dlg;
  return 0;
}

Scenario& FindScenario() {
  static Scenario* scenario = [] {
    Scenario* s = bench::StartProcessScenario(1024, 768);
    s->Key('I', false, false, true);  // Fill
    s->Key('P');                      // Find by Pattern, reading the lists
    return s;
  }();
  return *scenario;
}

void BM_PatternTypedUntilTheListStands(benchmark::State& state) {
  Scenario& s = FindScenario();
  HWND dlg = FindDialog(s);
  if (dlg == 0) {
    state.SkipWithError("no Find by Pattern dialog");
    return;
  }
  const std::string pattern = Patterns[state.range(0)];
  // All but the last character typed untimed; the last is the keystroke.
  const std::string before = pattern.substr(0, pattern.size() - 1);
  const char last = pattern.back();
  int rows = 0;
  for (auto _ : state) {
    s.OnProgramThread([&] {
      SetDlgItemText(dlg, IdPatternField, before.c_str());
      // The caret at the end, where the maker types.
      const LPARAM end = MAKELPARAM(before.size(), before.size());
      SendDlgItemMessage(dlg, IdPatternField, EM_SETSEL, 0, end);
    });
    const auto start = std::chrono::steady_clock::now();
    s.Type(std::string(1, last));
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    s.OnProgramThread([&] {
      rows = static_cast<int>(SendDlgItemMessage(dlg, IdPatternList, LB_GETCOUNT, 0, 0));
    });
  }
  state.SetLabel(pattern + ": " + std::to_string(rows) + " rows");
}
BENCHMARK(BM_PatternTypedUntilTheListStands)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_EngineFindsTheBestThousand(benchmark::State& state) {
  static fill::WordList* words = [] {
    auto* list = new fill::WordList;
    fill::ListReport report;
    fill::LoadDefaultList(*list, report);
    return list;
  }();
  const std::string pattern = Patterns[state.range(0)];
  size_t count = 0;
  for (auto _ : state) {
    const fill::PatternMatches matches =
        fill::FindWords(*words, pattern, fill::DefaultMinScore, 1000);
    count = matches.count;
    benchmark::DoNotOptimize(matches.words.data());
  }
  state.SetLabel(pattern + ": " + std::to_string(count) + " words");
}
BENCHMARK(BM_EngineFindsTheBestThousand)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksAndLeave(argc, argv); }
