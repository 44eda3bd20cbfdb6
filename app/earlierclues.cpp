// Earlier Clues: the clues the entry's answer has had in the library's
// other puzzles, newest first; Use Clue writes the chosen one as the
// entry's clue, as the clue editor would.
#include <algorithm>
#include <string>
#include <vector>

#include "app/autofill.h"
#include "app/tools.h"
#include "clues/clues.h"
#include "files/clue_index.h"
#include "files/data_folder.h"
#include "files/format.h"
#include "fill/layout.h"
#include "res/ids.h"
#include "state/crosswrd.h"

namespace {

const char EarlierTitle[] = "Earlier Clues";

// Lives on the stack of ShowEarlierClues and is lent to the dialog procedure through ShownEarlier.
// The order of clues is the order of the dialog's rows, so a chosen position leads straight back
// to its clue.
struct EarlierView {
  std::string heading;  // "17 Across:  ANSWER"
  std::string answer;
  std::vector<EarlierClue> clues;
};
// Set only while DialogBox runs: it points at a local of ShowEarlierClues, so it must be null
// again before that function returns.
const EarlierView* ShownEarlier = nullptr;

// The clue list's row of the entry that starts at place, or -1.
int ClueRow(const fill::Grid& grid, const fill::EntryPlace& place) {
  // The numbers lie row by row, so on a 15-wide grid the square at row 2, column 3 has index 2 *
  // 15 + 3 = 33.
  const int number =
      fill::ClueNumbers(grid)[static_cast<size_t>(place.row * grid.size + place.col)];
  // Rows 0 and NumAcross + 1 belong to no entry. With 30 across entries, AcrossList[0] is row 1,
  // AcrossList[29] is row 30 and DownList[0] is row 32.
  if (place.direction == fill::Direction::Across) {
    for (int k = 0; k < NumAcross; k++)
      if (AcrossList[k] == number) return k + 1;
  } else {
    for (int k = 0; k < NumDown; k++)
      if (DownList[k] == number) return NumAcross + 2 + k;
  }
  return -1;
}

// The row's number and ". " kept, its clue text replaced: one change.
void SetClue(int row, const std::string& clue) {
  // The length leaves out the closing null, hence the extra byte in the buffer below. A row the
  // list doesn't have gives LB_ERR, which is negative, and nothing is changed.
  const LRESULT length = SendMessage(ClueLbH, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (length < 0) return;
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessage(ClueLbH, LB_GETTEXT, static_cast<WPARAM>(row), PointerToLParam(text.data()));
  // Drops the closing null, which would otherwise count as part of the text when the prefix is
  // measured from its end.
  text.resize(static_cast<size_t>(length));
  // Only the length of the old clue text is used: that many characters come off the end and the
  // rest stays. For "12. Old clue" with the 8-character text "Old clue", "12. " is kept. The new
  // clue is cut at MaxClueLength.
  const std::string updated = text.substr(0, text.size() - ClueTextOfRow(text).size()) +
                              clue.substr(0, static_cast<size_t>(MaxClueLength));
  ReplaceClueRow(static_cast<int16_t>(row), updated.c_str());
  changes++;
}

}  // namespace

// Finds the caret's entry, reads its answer off the grid, searches the library and shows the
// result in a modal dialog. The clue row is worked out before the dialog opens and written only
// after it closes with a choice.
void ShowEarlierClues(HWND hwnd) {
  fill::Grid grid;
  if (!LettersCanBeTyped() || !ScreenGrid(&grid) || ClueLbH == 0) return;
  const fill::EntryPlace place = CaretEntry(grid);
  if (place.row < 0) {
    MessageBox(hwnd,
               "Put the caret on a square of a filled entry (or choose its clue), then ask for "
               "its earlier clues again.",
               EarlierTitle, MB_OK);
    return;
  }
  EarlierView view;
  const int n = grid.size;
  const bool across = place.direction == fill::Direction::Across;
  // Only one of r and c moves, so the walk ends at a block or at the grid's edge. An empty square
  // becomes '?', so C, empty, T reads "C?T" and is turned away by the check below.
  for (int r = place.row, c = place.col; r < n && c < n; across ? c++ : r++) {
    const char cell = grid.cells[static_cast<size_t>(r * n + c)];
    if (cell == '#') break;
    view.answer += cell == '.' ? '?' : cell;
  }
  const std::string name = ScreenEntryName(grid, place);
  if (view.answer.find('?') != std::string::npos) {
    const std::string text = name + " is not filled yet (" + view.answer +
                             "): earlier clues are found for a filled entry's answer.";
    MessageBox(hwnd, text.c_str(), EarlierTitle, MB_OK);
    return;
  }
  const int row = ClueRow(grid, place);
  if (row < 0) return;
  view.heading = name + ":  " + view.answer;
  // SetCursor hands back the cursor it replaces, which is put back once the search is over.
  HCURSOR kept = SetCursor(LoadCursor(0, IDC_WAIT));
  view.clues = FindEarlierClues(view.answer, szFileName, ThePath);
  SetCursor(kept);

  // Taken before the dialog opens, because the dialog moves the keyboard focus to itself.
  const KeptFocus keyboard = KeepFocus();
  ShownEarlier = &view;
  FARPROC proc = MakeDlgProcInstance(EARLIERCLUESPROC, hInstance);
  const int chosen = DialogBox(hInstance, "EarlierClues", hwnd, proc);
  FreeProcInstance(proc);
  ShownEarlier = nullptr;
  // The result counts from 1, so 1 means clues[0]. Zero, and the -1 DialogBox gives when it fails,
  // leave the clue as it was.
  if (chosen > 0 && static_cast<size_t>(chosen) <= view.clues.size())
    SetClue(row, view.clues[static_cast<size_t>(chosen - 1)].clue);
  RestoreFocus(keyboard);
  // The row is selected again only if the keyboard was in the clue list before the dialog and a
  // clue was chosen.
  if (keyboard.focus == ClueLbH && chosen > 0)
    SendMessage(ClueLbH, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

BOOL EARLIERCLUESPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      if (ShownEarlier == nullptr) return TRUE;
      SetDlgItemText(hDlg, IdEarlierEntry, ShownEarlier->heading.c_str());
      const size_t count = ShownEarlier->clues.size();
      const std::string text =
          count == 0 ? ShownEarlier->answer + " has no clue in the library's other puzzles."
          : count == 1
              ? std::string("1 clue in the library's other puzzles:")
              : std::to_string(count) + " clues in the library's other puzzles, the newest first:";
      SetDlgItemText(hDlg, IdEarlierCount, text.c_str());
      HWND list = GetDlgItem(hDlg, IdEarlierList);
      // Added in the vector's order, which the caller relies on when it turns the dialog's result
      // into an index of clues.
      for (const EarlierClue& clue : ShownEarlier->clues) {
        const std::string row = clue.puzzle + ": " + clue.clue;
        SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(row.c_str()));
      }
      WholeRows(list);
      FocusPickList(hDlg, IdEarlierList, count);
      // FALSE tells Windows that the focus has been set here; TRUE would let it move to the
      // default control.
      return FALSE;
    }
    case WM_COMMAND:
      if (TakePickListCommand(hDlg, IdEarlierList, wParam, lParam)) return TRUE;
      break;
  }
  return FALSE;
}
