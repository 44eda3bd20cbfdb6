// Opening a saved puzzle for editing or solving, or a saved solution to go
// on with. Everything is read and checked before any of the program's state
// changes: a file that is missing or damaged is reported and the chooser
// stays up, so that the user can pick another name or QUIT.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "clues/clues.h"
#include "files/data_files.h"
#include "files/format.h"
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "state/state.h"
#include "store/store.h"

namespace {

char tmpFileName[14] = "";

// What was read from the files, held until all of it has been checked.
struct Opened {
  bool solution = false;
  int16_t solverSize = 0;
  std::string solverGrid;  // the saved solution's grid
  PuzzleContent puzzle;    // the puzzle file, decoded once: grid, clues, heading
};

void Tell(HWND hwnd, const char* text) { MessageBox(hwnd, text, "Open Puzzle", MB_OK); }

// The items that OKAY enabled belong to an open puzzle; with none opened the
// menu goes back to the chooser's, where they are grayed.
void GrayOpeningItems(HWND hwnd) {
  Hmenu = GetMenu(hwnd);
  for (int16_t id : {CmdSaveAs, CmdSaveSolution, CmdCancelSolution, CmdCloseSolution,
                     CmdCheckAnswers, CmdAnswerFont}) {
    EnableMenuItem(Hmenu, id, MF_BYCOMMAND | MF_GRAYED);
  }
}

bool IsSolutionName() {
  std::string list;
  if (!ReadDataFile(SolutionListName, &list, MaxListFileSize)) return false;
  for (const std::string& record : ListRecords(list)) {
    std::memcpy(tmpFileName, record.data(), sizeof tmpFileName);
    if (std::strncmp(tmpFileName, szFileName, sizeof tmpFileName) == 0) return true;
  }
  return false;
}

// The blackened squares of a solution are those of its puzzle; the
// numbering, the clue rows and the check all rely on it.
bool SamePattern(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); k++) {
    if ((a[k] == '$') != (b[k] == '$')) return false;
  }
  return true;
}

bool ReadSolution(HWND hwnd, Opened* opened) {
  char text[160];
  std::string bytes;
  if (!ReadDataFile(szFileName, &bytes, MaxDataFileSize)) {
    std::snprintf(text, sizeof text, "The solution %s cannot be read.", szFileName);
    Tell(hwnd, text);
    return false;
  }
  char puzzleName[NameFieldSize];
  const FormatError error =
      DecodeSolutionFile(bytes, &opened->solverSize, &opened->solverGrid, puzzleName);
  if (error != FormatError::None) {
    std::snprintf(text, sizeof text, "The solution %s is damaged (%s) and cannot be opened.",
                  szFileName, FormatErrorText(error));
    Tell(hwnd, text);
    return false;
  }
  opened->solution = true;
  std::memset(szSolName, 0, sizeof szSolName);
  std::memcpy(szSolName, szFileName, sizeof szSolName);
  std::memset(szFileName, 0, sizeof szFileName);
  std::memcpy(szFileName, puzzleName, sizeof szFileName);
  return true;
}

bool ReadPuzzle(HWND hwnd, Opened* opened) {
  char text[200];
  std::string bytes;
  if (!ReadDataFile(szFileName, &bytes, MaxDataFileSize)) {
    if (opened->solution) {
      std::snprintf(text, sizeof text,
                    "The puzzle %s of the solution %s cannot be read: it may have been deleted.",
                    szFileName, szSolName);
    } else {
      std::snprintf(text, sizeof text, "The puzzle %s cannot be read.", szFileName);
    }
    Tell(hwnd, text);
    return false;
  }
  // Refused only when the grid or the clue records cannot be read, as in
  // the solve list (CheckPuzzleReadable); a heading that cannot be read is
  // left out.
  const FormatError error = DecodePuzzleFile(bytes, &opened->puzzle);
  if (error != FormatError::None) {
    std::snprintf(text, sizeof text, "The puzzle %s is damaged (%s) and cannot be opened.",
                  szFileName, FormatErrorText(error));
    Tell(hwnd, text);
    return false;
  }
  if (opened->solution && (opened->solverGrid.size() != opened->puzzle.grid.size() ||
                           !SamePattern(opened->solverGrid, opened->puzzle.grid))) {
    std::snprintf(text, sizeof text,
                  "The solution %s does not fit its puzzle %s and cannot be opened.", szSolName,
                  szFileName);
    Tell(hwnd, text);
    return false;
  }
  return true;
}

// Puts the checked grids in place; false only when memory runs out.
bool SetUpGrids(HWND hwnd, const Opened& opened) {
  const std::string& grid = opened.puzzle.grid;
  const size_t cells = grid.size();
  NumSqs = opened.puzzle.size;
  if (opened.solution) {
    std::free(AnswerPtr);
    AnswerPtr = AllocateGrid(NumSqs);
    if (AnswerPtr != nullptr) std::memcpy(AnswerPtr, opened.solverGrid.data(), cells);
  }
  SetPzlCoor(hwnd);
  if (AnswerPtr == nullptr || (TASK == TaskSolve && SolAnswerPtr == nullptr)) return false;
  if (TASK == TaskSolve) {
    std::memcpy(SolAnswerPtr, grid.data(), cells);
    if (!opened.solution) {
      for (size_t k = 0; k < cells; k++) AnswerPtr[k] = grid[k] == '$' ? '$' : ' ';
    }
  } else {
    std::memcpy(AnswerPtr, grid.data(), cells);
  }
  return true;
}

void StayInChooser(HWND hwnd, int16_t indx) {
  std::memset(szSolName, 0, sizeof szSolName);
  GrayOpeningItems(hwnd);
  HWND list = GetDlgItem(hwnd, indx);
  if (list != 0) SetFocus(list);
}

}  // namespace

void PutUpPuzzle(HWND hwnd, int16_t indx) {
  HWND list = GetDlgItem(hwnd, indx);
  const LRESULT selected = list == 0 ? LB_ERR : SendMessage(list, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR ||
      SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0) >= NameFieldSize) {
    StayInChooser(hwnd, indx);
    return;
  }
  std::memset(szFileName, 0, sizeof szFileName);
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(selected), PointerToLParam(szFileName));

  Opened opened;
  if (TASK == TaskSolve && IsSolutionName() && !ReadSolution(hwnd, &opened)) {
    StayInChooser(hwnd, indx);
    return;
  }
  if (!ReadPuzzle(hwnd, &opened)) {
    StayInChooser(hwnd, indx);
    return;
  }
  if (!SetUpGrids(hwnd, opened)) {
    DeleteArrays();
    NumSqs = 0;
    Tell(hwnd, "There is not enough memory to open the puzzle.");
    StayInChooser(hwnd, indx);
    return;
  }

  CalcNumbers();
  EndSubclassing(hwnd, indx, 3);
  for (int slot = 0; slot <= 3; slot++) DestroyChild(slot);
  PutUpTaskSign(hwnd);
  InitClueDlg(hwnd, &opened.puzzle);
  SquaresAreNumbered = 1;
  displaybox = 1;
  InvalidateRect(hwnd, nullptr, TRUE);
  changes = 0;
}
