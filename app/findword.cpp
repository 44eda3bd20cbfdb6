// Find by Pattern: the words of the active lists that match a pattern,
// best first; the chosen one typed into the entry under the caret.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/autofill.h"
#include "app/tools.h"
#include "fill/pattern.h"
#include "res/ids.h"
#include "state/crosswrd.h"

namespace {

const char FindTitle[] = "Find by Pattern";
// The list shows at most this many words, as Suggest Words does: more is
// no help to a maker choosing one and would slow every keystroke.
constexpr size_t MostShown = 1000;
constexpr int PatternLimit = 64;

// The entry a chosen word goes into, and what the dialog found.
struct FindView {
  bool hasEntry = false;
  std::string entryName;     // "17 Across"
  std::string entryPattern;  // its letters, '?' for an empty square
  std::vector<int> squares;  // its squares
  std::vector<fill::Suggestion> shown;
  int lowestScore = 0;
  std::string typed;  // the word chosen for the entry
};
FindView* Shown = nullptr;

std::string WithThousands(size_t count) {
  const std::string digits = std::to_string(count);
  std::string text;
  for (size_t k = 0; k < digits.size(); k++) {
    if (k > 0 && (digits.size() - k) % 3 == 0) text += ',';
    text += digits[k];
  }
  return text;
}

bool Fits(const std::string& word, const std::string& entryPattern) {
  if (word.size() != entryPattern.size()) return false;
  for (size_t k = 0; k < word.size(); k++)
    if (entryPattern[k] != '?' && entryPattern[k] != word[k]) return false;
  return true;
}

std::string FieldText(HWND hDlg) {
  char text[PatternLimit + 1] = "";
  GetDlgItemText(hDlg, IdPatternField, text, sizeof text);
  return text;
}

// The list made again for the field's pattern.
void ShowMatches(HWND hDlg) {
  HWND list = GetDlgItem(hDlg, IdPatternList);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  Shown->shown.clear();
  const std::string text = FieldText(hDlg);
  std::string pattern, why;
  std::string count;
  if (text.find_first_not_of(' ') == std::string::npos) {
    count = "Type a pattern: ? or . for one letter, * for any letters.";
  } else if (!fill::ParsePattern(text, &pattern, &why)) {
    why[0] = static_cast<char>(why[0] - 'a' + 'A');
    count = why + ".";
  } else {
    const fill::PatternMatches matches =
        fill::FindWords(*FillWords, pattern, Shown->lowestScore, MostShown);
    Shown->shown = matches.words;
    if (matches.count == 0)
      count = "No word of the active lists matches.";
    else if (matches.count == 1)
      count = "1 word matches:";
    else if (matches.count <= MostShown)
      count = WithThousands(matches.count) + " words match, the best first:";
    else
      count = WithThousands(matches.count) + " words match; the best " + WithThousands(MostShown) +
              " are shown:";
  }
  SetDlgItemText(hDlg, IdPatternCount, count.c_str());
  for (const fill::Suggestion& match : Shown->shown) {
    const std::string row = match.word + "  (" + std::to_string(match.score) + ")";
    SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(row.c_str()));
  }
  if (!Shown->shown.empty()) SendMessage(list, LB_SETCURSEL, 0, 0);
  EnableWindow(GetDlgItem(hDlg, IDOK), Shown->hasEntry && !Shown->shown.empty());
}

// Type Word: FALSE, after saying why, when the chosen word does not fit.
BOOL TakeChosen(HWND hDlg) {
  const int item =
      static_cast<int16_t>(SendDlgItemMessage(hDlg, IdPatternList, LB_GETCURSEL, 0, 0));
  if (!Shown->hasEntry || item < 0 || static_cast<size_t>(item) >= Shown->shown.size())
    return FALSE;
  const std::string& word = Shown->shown[static_cast<size_t>(item)].word;
  if (!Fits(word, Shown->entryPattern)) {
    const std::string text = word + " does not fit " + Shown->entryName + " (" +
                             Shown->entryPattern + "): choose a word of " +
                             std::to_string(Shown->entryPattern.size()) +
                             " letters that keeps the letters there.";
    MessageBox(hDlg, text.c_str(), FindTitle, MB_OK);
    return FALSE;
  }
  Shown->typed = word;
  return TRUE;
}

}  // namespace

void FindByPattern(HWND hwnd) {
  FindView view;
  fill::Grid grid;
  if (LettersCanBeTyped() && ScreenGrid(&grid)) {
    const fill::EntryPlace place = CaretEntry(grid);
    if (place.row >= 0) {
      view.hasEntry = true;
      view.entryName = ScreenEntryName(grid, place);
      const int n = grid.size;
      const bool across = place.direction == fill::Direction::Across;
      for (int r = place.row, c = place.col; r < n && c < n; across ? c++ : r++) {
        const char cell = grid.cells[static_cast<size_t>(r * n + c)];
        if (cell == '#') break;
        view.squares.push_back(r * n + c);
        view.entryPattern += cell == '.' ? '?' : cell;
      }
    }
  }
  if (!MakeWordIndex(hwnd)) return;
  view.lowestScore = ReadFillSettings().lowestScore;

  const KeptFocus kept = KeepFocus();
  Shown = &view;
  FARPROC proc = MakeDlgProcInstance(FINDPATTERNPROC, hInstance);
  const int typed = DialogBox(hInstance, "FindPattern", hwnd, proc);
  FreeProcInstance(proc);
  Shown = nullptr;
  RestoreFocus(kept);
  if (typed != 1 || view.typed.size() != view.squares.size()) return;
  // As typed: a change for every letter, and the grid is an edit past the
  // last fill.
  for (size_t k = 0; k < view.squares.size(); k++) AnswerPtr[view.squares[k]] = view.typed[k];
  changes = static_cast<int16_t>(std::min(32767, changes + static_cast<int>(view.typed.size())));
  ForgetFillMemory(hwnd);
  InvalidateRect(hwnd, &PuzzleRect, TRUE);
}

BOOL FINDPATTERNPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      if (Shown == nullptr) return TRUE;
      const std::string entry =
          Shown->hasEntry
              ? "Type Word puts the word into " + Shown->entryName + ":  " + Shown->entryPattern
              : std::string("No entry is under the caret: the words are only shown.");
      SetDlgItemText(hDlg, IdPatternEntry, entry.c_str());
      HWND field = GetDlgItem(hDlg, IdPatternField);
      SendMessage(field, EM_LIMITTEXT, PatternLimit, 0);
      // The entry's own pattern to start from.
      SetWindowText(field, Shown->entryPattern.c_str());
      ShowMatches(hDlg);
      SetFocus(field);
      SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, Shown->entryPattern.size()));
      return FALSE;
    }
    case WM_COMMAND: {
      const int16_t id = static_cast<int16_t>(wParam);
      if (id == IdPatternField && HIWORD(lParam) == EN_CHANGE) {
        if (Shown != nullptr) ShowMatches(hDlg);
        return TRUE;
      }
      const bool doubleClick = id == IdPatternList && HIWORD(lParam) == LBN_DBLCLK;
      if (id == IDOK || doubleClick) {
        if (Shown != nullptr && TakeChosen(hDlg)) EndDialog(hDlg, 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(hDlg, 0);
        return TRUE;
      }
      break;
    }
  }
  return FALSE;
}
