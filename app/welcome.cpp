// The welcome state: the welcome panel, its menu states, the window title,
// and the routines that return to it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "app/publish.h"
#include "clues/clues.h"
#include "files/data_files.h"
#include "files/format.h"
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "state/state.h"

namespace {

const char WelcomeText[] =
    "\r\n"
    "Tessary, V2.0\r\n"
    "\r\n"
    "Welcome!, and thanks for using this program.\r\n"
    "The 'Main Options' menu has your initial choices";

// The panel is as wide as this line: two blanks, 38 characters of ordinary
// mixed-case text, two blanks.
const char WelcomeMeasureLine[] = "  Build, solve and print your crosswords  ";
static_assert(sizeof WelcomeMeasureLine - 1 == 42, "the measure line has 42 characters");

// The width the panel is given: that of the measure line, or more where a
// face draws the welcome's own lines wider than it (they are wider in most
// faces but the one the line was first chosen for); its lines are meant to
// stand as written, so none may wrap inside the thick frame.
uint16_t WelcomeWidth(HDC dc) {
  uint16_t w = LOWORD(GetTextExtent(dc, WelcomeMeasureLine, 42));
  const char* line = WelcomeText;
  while (*line != '\0') {
    const size_t length = std::strcspn(line, "\r\n");
    const int needed = LOWORD(GetTextExtent(dc, line, static_cast<int>(length))) +
                       2 * GetSystemMetrics(SM_CXFRAME);
    if (needed > w) w = static_cast<uint16_t>(needed);
    line += length;
    line += std::strspn(line, "\r\n");
  }
  return w;
}

void SetMenuItems(const int16_t* ids, int count, UINT state) {
  for (int k = 0; k < count; k++) EnableMenuItem(Hmenu, ids[k], MF_BYCOMMAND | state);
}

}  // namespace

void ChkForPuzzles(HWND hwnd) {
  Hmenu = GetMenu(hwnd);
  static const int16_t puzzleItems[] = {
      CmdClosePuzzle, CmdCancelPuzzle, CmdSavePuzzle,     CmdSaveAs,        CmdHeading,
      CmdAnswerFont,  CmdSaveSolution, CmdCancelSolution, CmdCloseSolution, CmdCheckAnswers,
      CmdFillGrid,    CmdSuggestWords, CmdUndoFill,       CmdRefill};
  SetMenuItems(puzzleItems, sizeof puzzleItems / sizeof puzzleItems[0], MF_GRAYED);
  SetExportItems(hwnd, MF_GRAYED);

  if (DataFileExists(PuzzleListName)) {
    static const int16_t libraryItems[] = {CmdEditPuzzle, CmdDeletePuzzle, CmdSolvePuzzle,
                                           CmdPrint};
    SetMenuItems(libraryItems, sizeof libraryItems / sizeof libraryItems[0], MF_ENABLED);
  }
  if (DataFileExists(SolutionListName)) {
    EnableMenuItem(Hmenu, CmdDeleteSolution, MF_BYCOMMAND | MF_ENABLED);
  } else {
    EnableMenuItem(Hmenu, CmdDeleteSolution, MF_BYCOMMAND | MF_GRAYED);
  }
  EnableMenuItem(Hmenu, CmdNewPuzzle, MF_BYCOMMAND | MF_ENABLED);
  EnableMenuItem(Hmenu, CmdWordLists, MF_BYCOMMAND | MF_ENABLED);
}

void BuildWelcomeScreen(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  GetTextMetrics(dc, &tm);
  // The working grid is dropped, and with it its memory.
  std::free(AnswerPtr);
  AnswerPtr = nullptr;
  puzzledisplayed = 0;
  uint16_t w = WelcomeWidth(dc);
  ReleaseDC(hwnd, dc);

  uint16_t left = static_cast<uint16_t>(static_cast<uint16_t>(ScreenX) - w) / 2;
  child[0] = CreateWindow("static", WelcomeText, WS_CHILD | WS_VISIBLE | WS_THICKFRAME | SS_CENTER,
                          left, 4 * tm.tmHeight, w + tm.tmMaxCharWidth, 9 * tm.tmHeight, hwnd,
                          static_cast<HMENU>(-1), hInstance, nullptr);
  ChkForPuzzles(hwnd);
}

void EndPuzzle(HWND hwnd) {
  DestroyCaret();
  DeleteArrays();
  SquaresAreNumbered = 0;
  displaybox = 0;
  NumSqs = 0;
  changes = 0;
  ChkForPuzzles(hwnd);
  OldRow = -1;
  EndSubclassing(hwnd, IdClueEdit, 2);
  DestroyChild(0);
  if (ClueLbH != 0) DestroyWindow(ClueLbH);
  ClueLbH = 0;
  BuildWelcomeScreen(hwnd);
  TASK = TaskNone;
  PutUpTaskSign(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Quit(HWND hwnd, int16_t lbindx) {
  EndSubclassing(hwnd, lbindx, 3);
  for (int slot = 0; slot <= 3; slot++) DestroyChild(slot);
  BuildWelcomeScreen(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}
