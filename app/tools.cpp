// What the constructor's tools share: the grid on screen in the engine's
// form, the entry they work on, and their items' states in the Fill menu.
#include "app/tools.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/autofill.h"
#include "fill/layout.h"
#include "fill/stats.h"
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"

namespace {

// Every tool here passes through this test. ScreenGrid depends on it for a non-null AnswerPtr and
// a size in range before it reads NumSqs * NumSqs squares. Solving counts too, so Grid Statistics
// stays enabled then while the typing tools are grayed.
bool GridOnScreen() {
  return puzzledisplayed != 0 && NumSqs >= MinGridSize && NumSqs <= MaxGridSize &&
         AnswerPtr != nullptr &&
         (TASK == TaskNewPuzzle || TASK == TaskEditPuzzle || TASK == TaskSolve);
}

// Letters typed into entries: the grid numbered and the puzzle built or edited.
bool LettersBeingTyped() {
  return GridOnScreen() && (TASK == TaskNewPuzzle || TASK == TaskEditPuzzle) &&
         SquaresAreNumbered != 0 && makingshade == 0;
}

void SetItem(HMENU menu, int16_t id, bool enabled) {
  EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

void CrossWrd_OnInitMenuPopup(HWND hwnd, HMENU /*hMenu*/, UINT /*item*/, BOOL fSystemMenu) {
  if (fSystemMenu) return;
  // The items are set through the window's whole menu by command id, so it does not matter which
  // popup is opening.
  HMENU menu = GetMenu(hwnd);
  SetItem(menu, CmdGridStatistics, GridOnScreen());
  SetItem(menu, CmdEarlierClues, LettersBeingTyped());
  int16_t top = 0, left = 0, bottom = 0, right = 0;
  // GridSelection is asked only when letters can be typed. Just its answer matters here; the four
  // bounds are dropped.
  SetItem(menu, CmdFillSelection,
          LettersBeingTyped() && GridSelection(&top, &left, &bottom, &right) != FALSE);
}

BOOL ScreenGrid(fill::Grid* grid) {
  if (!GridOnScreen()) return FALSE;
  const int total = NumSqs * NumSqs;
  grid->size = NumSqs;
  // Squares are stored row by row, and all start empty, so the loop has only blocks and capital
  // letters to copy.
  grid->cells.assign(static_cast<size_t>(total), '.');
  for (int k = 0; k < total; k++) {
    const char c = AnswerPtr[k];
    if (c == '$')
      grid->cells[static_cast<size_t>(k)] = '#';
    else if (c >= 'A' && c <= 'Z')
      grid->cells[static_cast<size_t>(k)] = c;
  }
  return TRUE;
}

BOOL LettersCanBeTyped() { return LettersBeingTyped() ? TRUE : FALSE; }

fill::EntryPlace CaretEntry(const fill::Grid& grid) {
  int row = -1, col = -1;
  fill::Direction way = direction == 1 ? fill::Direction::Down : fill::Direction::Across;
  if (ClueLbH != 0 && GetFocus() == ClueLbH) {
    // The clue chosen in the clue list while it has the keyboard.
    const int item = static_cast<int16_t>(SendMessage(ClueLbH, LB_GETCURSEL, 0, 0));
    // List rows 0 and NumAcross + 1 belong to no clue, and no selection gives a negative row. With
    // 3 Across and 2 Down clues, rows 1 to 3 are Across, row 4 is refused, and rows 5 and 6 read
    // DownList[0] and DownList[1].
    if (item <= 0 || item == NumAcross + 1 || item > NumAcross + NumDown + 1)
      return fill::EntryPlace{};
    const bool across = item <= NumAcross;
    const int16_t number = across ? AcrossList[item - 1] : DownList[item - NumAcross - 2];
    // NumberedLocations holds triples of number, row and column. A number not found leaves row and
    // col at -1, which the test below turns into no entry.
    for (int k = 0; k < NumLocSize / 3; k++) {
      if (NumberedLocations[3 * k] != number) continue;
      row = NumberedLocations[3 * k + 1];
      col = NumberedLocations[3 * k + 2];
    }
    way = across ? fill::Direction::Across : fill::Direction::Down;
  } else {
    int16_t caretRow = 0, caretCol = 0;
    CaretSquare(&caretRow, &caretCol);
    row = caretRow;
    col = caretCol;
  }
  if (row < 0 || col < 0) return fill::EntryPlace{};
  fill::EntryPlace place = fill::EntryAt(grid, row, col, way);
  // A square may lie in an entry one way only, so the crossing direction is tried before giving
  // up.
  if (place.row < 0) {
    const fill::Direction other =
        way == fill::Direction::Across ? fill::Direction::Down : fill::Direction::Across;
    place = fill::EntryAt(grid, row, col, other);
  }
  return place;
}

std::string ScreenEntryName(const fill::Grid& grid, const fill::EntryPlace& place) {
  const std::vector<int> numbers = fill::ClueNumbers(grid);
  // The place must be a real entry: a row of -1 would index outside the numbers.
  const int number = numbers[static_cast<size_t>(place.row * grid.size + place.col)];
  return std::to_string(number) +
         (place.direction == fill::Direction::Across ? " Across" : " Down");
}

BOOL CheckSquaresInEntries(HWND hwnd, const fill::Grid& grid, const char* title,
                           const std::vector<std::uint8_t>& region) {
  std::vector<int> empty;
  // A square already holding a letter needs no word and is passed over. The region is indexed like
  // the cells, and an empty one means the whole grid.
  for (int square : fill::MeasureGrid(grid).in_no_entry)
    if (grid.cells[static_cast<size_t>(square)] == '.' &&
        (region.empty() || region[static_cast<size_t>(square)] != 0))
      empty.push_back(square);
  if (empty.empty()) return TRUE;
  std::string text = "The empty square in " + fill::SquareName(grid.size, empty[0]);
  // Three such squares read "(and 2 more: ...", naming the second and ending in ", ..."; two name
  // both.
  if (empty.size() > 1)
    text += " (and " + std::to_string(empty.size() - 1) +
            " more: " + fill::SquareName(grid.size, empty[1]) + (empty.size() > 2 ? ", ..." : "") +
            ")";
  text +=
      " lies in no entry: blackened squares wall it in, so no word can fill it.\n"
      "Type a letter there yourself, then fill again.";
  MessageBox(hwnd, text.c_str(), title, MB_OK);
  return FALSE;
}

void FocusPickList(HWND hDlg, int listId, size_t rows) {
  HWND list = GetDlgItem(hDlg, listId);
  if (rows > 0) {
    SendMessage(list, LB_SETCURSEL, 0, 0);
    SetFocus(list);
  } else {
    EnableWindow(GetDlgItem(hDlg, IDOK), FALSE);
    SetFocus(GetDlgItem(hDlg, IDCANCEL));
  }
}

BOOL TakePickListCommand(HWND hDlg, int listId, WPARAM wParam, LPARAM lParam) {
  const int16_t id = static_cast<int16_t>(wParam);
  const bool doubleClick = id == listId && HIWORD(lParam) == LBN_DBLCLK;
  if (id == IDOK || doubleClick) {
    const int item = static_cast<int16_t>(SendDlgItemMessage(hDlg, listId, LB_GETCURSEL, 0, 0));
    // Row 0 ends the dialog with 1, keeping it apart from Cancel's 0. With no row chosen the
    // dialog stays open, though the command still counts as handled.
    if (item >= 0) EndDialog(hDlg, item + 1);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(hDlg, 0);
    return TRUE;
  }
  return FALSE;
}
