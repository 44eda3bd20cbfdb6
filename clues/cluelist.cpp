// The clue list beside the grid: one row per clue under an across and a
// down heading row, built from the puzzle the opening decoded. The list
// keeps the open puzzle's clue texts beside its rows.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clues/clues.h"
#include "files/format.h"
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "state/state.h"

namespace {

const char AcrossHeading[] = "          ACROSS CLUES";
const char DownHeading[] = "          DOWN CLUES";
const char EscapeHint[] = "Hit 'ESCAPE' to edit clue";
// The text of every clue of a new puzzle until it is edited.
const char BlankClue[] = "    ";
constexpr int RowSize = 110;

// The clue texts of the open puzzle, across entries first, each as its row
// shows it (what follows the row's number and ". "). Every change of a
// clue's text goes through ReplaceClueRow, which keeps them so (the marks
// of answer checking go in front of a number and leave its text as it is);
// saving takes them from here instead of reading the rows back.
std::vector<std::string> ClueTexts;

// Into hdr1 and hdr2, which are cleared; justifications other than 'C' and
// 'R' are left-justified. A heading that could not be read leaves them
// empty and the justifications as they were.
void TakeHeading(const PuzzleContent* opened) {
  if (opened == nullptr || !opened->headingRead) return;
  std::snprintf(hdr1, sizeof hdr1, "%s", opened->heading1.c_str());
  std::snprintf(hdr2, sizeof hdr2, "%s", opened->heading2.c_str());
  justHD1 = opened->justify1 == 1 || opened->justify1 == 2 ? opened->justify1 : 0;
  justHD2 = opened->justify2 == 1 || opened->justify2 == 2 ? opened->justify2 : 0;
}

// Leading spaces keep the numbers' last digits in one column.
void MakeClueRow(char* row, int16_t number, const char* text) {
  const char* lead = number < 10 ? "    " : number < 100 ? "  " : "";
  std::snprintf(row, RowSize, "%s%d. %s", lead, number, text);
}

bool Solving() { return TASK == TaskSolve; }
bool FromFile() { return TASK == TaskEditPuzzle || TASK == TaskSolve; }

void AddRow(const char* row) { SendMessage(ClueLbH, LB_ADDSTRING, 0, PointerToLParam(row)); }

// The rows of `count` entries from clue `first` of the opened puzzle on
// (texts cut at a NUL and to the editor's limit; an entry the file has no
// clue for gets an empty text), or blank clues for a new puzzle.
void AddClueRows(const PuzzleContent* opened, size_t first, const int16_t* numbers, int16_t count) {
  char text[RowSize];
  char row[RowSize];
  for (int k = 0; k < count; k++) {
    const size_t index = first + static_cast<size_t>(k);
    if (!FromFile()) {
      std::strcpy(text, BlankClue);
    } else if (opened != nullptr && index < opened->clues.size()) {
      std::snprintf(text, sizeof text, "%.*s", MaxClueLength, opened->clues[index].c_str());
    } else {
      text[0] = '\0';
    }
    MakeClueRow(row, numbers[k], text);
    AddRow(row);
    ClueTexts.emplace_back(ClueTextOfRow(row));
  }
}

// The entry of a clue row (across entries first), or -1 for a heading row
// or a row that is none.
int ClueIndexOfRow(int row) {
  if (row >= 1 && row <= NumAcross) return row - 1;
  if (row >= NumAcross + 2 && row <= NumAcross + NumDown + 1) return row - 2;
  return -1;
}

void EnableMenuItems(HWND hwnd) {
  Hmenu = GetMenu(hwnd);
  EnableMenuItem(Hmenu, CmdAnswerFont, MF_BYCOMMAND | MF_ENABLED);
  if (Solving()) return;
  for (int16_t id :
       {CmdHeading, CmdSavePuzzle, CmdCancelPuzzle, CmdClosePuzzle, CmdFillGrid, CmdSuggestWords}) {
    EnableMenuItem(Hmenu, id, MF_BYCOMMAND | MF_ENABLED);
  }
  SetPublishItems(hwnd, MF_ENABLED);
}

}  // namespace

void InitClueDlg(HWND hwnd, const PuzzleContent* opened) {
  changes = 0;
  LastClueID = 0;
  // A new puzzle has never been saved.
  if (TASK == TaskNewPuzzle) changes = 1;
  EnableMenuItems(hwnd);
  // A fill of an earlier puzzle is nothing this one can undo.
  ForgetFill(hwnd);

  HDC dc = GetDC(hwnd);
  GetTextMetrics(dc, &tm);
  ReleaseDC(hwnd, dc);
  const int h = tm.tmHeight;
  const int gridRight = X + NumSqs * SqW;

  int listLeft = gridRight + 2;
  int listWidth = ScreenX - (gridRight + SqW);
  int listTop = Y + h + h / 2;
  int listHeight = ScreenY - (Y + 5 * h);
  // A grid that leaves too little room on its right (a screen higher than
  // wide) gets its clue list below it, as the blackened-square panel, with
  // the bottom where it would be beside the grid. At least four rows stay
  // in view: where the screen ends first the list is pulled up over the
  // grid's lowest rows, whose squares then show no caret when chosen.
  if (listWidth < 20 * tm.tmAveCharWidth) {
    const int listBottom = listTop + listHeight;
    listLeft = X;
    listWidth = ScreenX - X - SqW;
    listTop = std::min(Y + NumSqs * SqW + 4 + h + h / 2, listBottom - 4 * h);
    listHeight = listBottom - listTop;
  }
  const int hintTop = listTop - (h + h / 2);

  if (!Solving()) {
    child[0] =
        CreateWindow("static", EscapeHint, WS_CHILD | WS_VISIBLE, listLeft + 4, hintTop,
                     45 * tm.tmAveCharWidth, h, hwnd, static_cast<HMENU>(-1), hInstance, nullptr);
  }
  ClueLbH = CreateWindow(
      "listbox", "",
      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_THICKFRAME | WS_TABSTOP | LBS_NOTIFY,
      listLeft, listTop, listWidth, listHeight, hwnd, static_cast<HMENU>(IdClueList), hInstance,
      nullptr);

  ClueTexts.clear();
  AddRow(AcrossHeading);
  AddClueRows(opened, 0, AcrossList, NumAcross);
  AddRow(DownHeading);
  AddClueRows(opened, static_cast<size_t>(NumAcross), DownList, NumDown);

  std::memset(hdr1, 0, sizeof hdr1);
  std::memset(hdr2, 0, sizeof hdr2);
  if (TASK == TaskEditPuzzle) {
    TakeHeading(opened);
  } else {
    // The justifications keep the values they had.
    std::strcpy(hdr1, " ");
    std::strcpy(hdr2, " ");
  }

  SetFocus(hwnd);
  PutCaretOnSquare(hwnd, 0, 0);
  SubClassMakeProcs(hwnd, IdClueEdit, IdClueList);
}

void ClueListNotify(HWND hwnd, UINT codeNotify) {
  DestroyCaret();
  if (codeNotify != LBN_SELCHANGE && codeNotify != LBN_SETFOCUS) return;
  const int row = static_cast<int16_t>(SendMessage(ClueLbH, LB_GETCURSEL, 0, 0));
  if (row <= 0 || row == NumAcross + 1 || row > NumAcross + NumDown + 1) return;
  const int16_t number = row <= NumAcross ? AcrossList[row - 1] : DownList[row - NumAcross - 2];
  const int triples = std::min<int>(NumAcross + NumDown, NumLocSize / 3);
  for (int k = 0; k < triples; k++) {
    if (NumberedLocations[3 * k] != number) continue;
    OldRow = NumberedLocations[3 * k + 1];
    OldCol = NumberedLocations[3 * k + 2];
    SetColorBack(hwnd);
    return;
  }
}

void ReplaceClueRow(int16_t row, const char* text) {
  SendMessage(ClueLbH, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  const LRESULT at =
      SendMessage(ClueLbH, LB_INSERTSTRING, static_cast<WPARAM>(row), PointerToLParam(text));
  const int index = ClueIndexOfRow(row);
  if (at == row && index >= 0 && static_cast<size_t>(index) < ClueTexts.size())
    ClueTexts[static_cast<size_t>(index)] = ClueTextOfRow(text);
}

std::string ShownClueText(int16_t index) {
  // Without a clue list (a new puzzle's squares still being marked) no
  // clue has a text yet.
  if (GetDlgItem(Mainwnd, IdClueList) == 0 || index < 0 ||
      static_cast<size_t>(index) >= ClueTexts.size())
    return std::string();
  return ClueTexts[static_cast<size_t>(index)];
}
