// Grid Statistics: the figures editors judge a grid by, and their warnings.
#include <cstdio>
#include <string>
#include <vector>

#include "app/autofill.h"
#include "app/tools.h"
#include "fill/stats.h"
#include "res/ids.h"
#include "state/crosswrd.h"

namespace {

// What the dialog shows, made before it opens.
struct StatsView {
  std::vector<std::string> figures;
  std::vector<std::string> warnings;
};
// Points at a local of ShowGridStatistics and is set only while its dialog runs.
const StatsView* ShownStats = nullptr;

// Letters of the letter counts on one row of the list.
constexpr int LettersPerRow = 6;
// The longest entries named on their row; the rest counted.
constexpr int LongestNamed = 3;

// The plural only adds an "s": 1 gives "1 warning", 0 and 3 give "0 warnings" and "3 warnings". A
// noun with another plural would come out wrong.
std::string Counted(size_t count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// Each string is one row of the figures list, in the order shown. The letter rows are left out
// altogether while the grid holds no letters.
std::vector<std::string> FigureRows(const fill::GridStats& stats) {
  std::vector<std::string> rows;
  rows.push_back("Size: " + std::to_string(stats.size) + " x " + std::to_string(stats.size));
  rows.push_back("Words: " + std::to_string(stats.entries.size()));
  // The 100.0 comes first so that the whole sum is done in floating point: 45 blocks of 225
  // squares give 20 percent, where dividing the integers first would give 0.
  rows.push_back("Blocks: " + std::to_string(stats.blocks) + " (" +
                 fill::TwoDecimals(100.0 * stats.blocks / stats.squares) + "% of the grid)");
  rows.push_back("Average word length: " + fill::TwoDecimals(stats.average_length));
  rows.push_back("Words by length:");
  // The index is the word length itself, and lengths that no entry has get no row.
  for (size_t length = 2; length < stats.words_by_length.size(); length++)
    if (stats.words_by_length[length] > 0)
      rows.push_back("      " + Counted(length, "letter") + ":  " +
                     std::to_string(stats.words_by_length[length]));
  if (stats.longest > 0) {
    std::string longest = "Longest entry: " + Counted(static_cast<size_t>(stats.longest), "letter");
    std::string names;
    int named = 0, more = 0;
    for (const fill::GridEntry& entry : stats.entries) {
      if (entry.length != stats.longest) continue;
      // Past the limit entries are only counted, so five entries of the greatest length show three
      // names "and 2 more".
      if (named == LongestNamed) {
        more++;
        continue;
      }
      names += (names.empty() ? "" : ", ") + fill::EntryName(entry);
      named++;
    }
    if (more > 0) names += " and " + std::to_string(more) + " more";
    rows.push_back(longest + " (" + names + ")");
  } else {
    rows.push_back("Longest entry: none");
  }
  rows.push_back("Unchecked squares: " + std::to_string(stats.unchecked.size()));
  rows.push_back("Two-letter entries: " + std::to_string(stats.two_letter.size()));
  rows.push_back(std::string("Symmetric: ") + (stats.symmetric ? "yes" : "no"));
  rows.push_back(std::string("Connected: ") + (stats.connected ? "yes" : "no"));
  if (stats.letters > 0) {
    rows.push_back("Letters: " + std::to_string(stats.letters) + " of " +
                   Counted(static_cast<size_t>(stats.white), "open square"));
    rows.push_back("Letter counts:");
    std::string row;
    int onRow = 0;
    for (int k = 0; k < 26; k++) {
      if (stats.letter_counts[k] == 0) continue;
      char cell[16];
      // Three spaces, the letter and a space take five characters, which leaves room for a
      // ten-digit count and the closing null in the 16 bytes.
      std::snprintf(cell, sizeof cell, "   %c %d", 'A' + k, stats.letter_counts[k]);
      row += cell;
      // Only letters that occur are counted towards a row, so 14 different letters make rows of 6,
      // 6 and 2. The last, short row is added after the loop.
      if (++onRow == LettersPerRow) {
        rows.push_back("   " + row);
        row.clear();
        onRow = 0;
      }
    }
    if (!row.empty()) rows.push_back("   " + row);
    std::string repeated;
    for (const std::string& word : stats.repeated_words)
      repeated += (repeated.empty() ? "" : ", ") + word;
    rows.push_back("Repeated words: " + (repeated.empty() ? std::string("none") : repeated));
  }
  return rows;
}

// WholeRows is called once the list has all its rows.
void FillList(HWND hDlg, int id, const std::vector<std::string>& rows) {
  HWND list = GetDlgItem(hDlg, id);
  for (const std::string& row : rows)
    SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(row.c_str()));
  WholeRows(list);
}

}  // namespace

// Measures the grid as it is on the screen and makes all the text before the dialog opens, so the
// dialog procedure only copies rows into its lists. Nothing in the puzzle is changed, and without
// a grid nothing is shown.
void ShowGridStatistics(HWND hwnd) {
  fill::Grid grid;
  if (!ScreenGrid(&grid)) return;
  const fill::GridStats stats = fill::MeasureGrid(grid);
  StatsView view;
  view.figures = FigureRows(stats);
  view.warnings = fill::GridWarnings(stats);

  const KeptFocus kept = KeepFocus();
  ShownStats = &view;
  FARPROC proc = MakeDlgProcInstance(GRIDSTATSPROC, hInstance);
  DialogBox(hInstance, "GridStats", hwnd, proc);
  FreeProcInstance(proc);
  // Cleared before view goes out of scope, so the procedure can't reach a dead object.
  ShownStats = nullptr;
  // The keyboard, and the caret the dialog took with it, go back.
  RestoreFocus(kept);
}

// Fills both lists when the dialog opens and afterwards only waits for it to be closed. TRUE means
// a command was handled here.
BOOL GRIDSTATSPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: {
      if (ShownStats == nullptr) return TRUE;
      FillList(hDlg, IdStatsFigures, ShownStats->figures);
      FillList(hDlg, IdStatsWarnings, ShownStats->warnings);
      const size_t count = ShownStats->warnings.size();
      const std::string heading =
          count == 0 ? std::string("No warnings: the grid meets every check.")
                     : Counted(count, "warning") + " against the limits editors use:";
      SetDlgItemText(hDlg, IdStatsWarningCount, heading.c_str());
      // The focus is put on the OK button by hand, so FALSE is returned to keep Windows from
      // choosing another control.
      SetFocus(GetDlgItem(hDlg, IDOK));
      return FALSE;
    }
    case WM_COMMAND: {
      const int16_t id = static_cast<int16_t>(wParam);
      // Both close the dialog alike, Escape arriving as IDCANCEL. The caller ignores the result,
      // as there is nothing to choose.
      if (id == IDOK || id == IDCANCEL) {
        EndDialog(hDlg, 0);
        return TRUE;
      }
      break;
    }
  }
  return FALSE;
}
