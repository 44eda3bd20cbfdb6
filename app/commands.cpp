// The main window's commands: menu items, the panels' buttons and the clue list.
#include <cstring>

#include "app/app.h"
#include "app/autofill.h"
#include "app/publish.h"
#include "app/tools.h"
#include "clues/clues.h"
#include "grid/grid.h"
#include "print/print.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "store/store.h"

namespace {

// Finds the item by command id, so it works for one inside a drop-down menu too. As a side effect
// the shared Hmenu is left holding the window's menu bar.
void SetMenuItem(HWND hwnd, int16_t id, UINT state) {
  Hmenu = GetMenu(hwnd);
  EnableMenuItem(Hmenu, id, MF_BYCOMMAND | state);
}

// The question comes up only while a puzzle is being made or edited and changes is above zero; in
// any other task the window is destroyed at once.
void Exit(HWND hwnd) {
  if ((TASK == TaskEditPuzzle || TASK == TaskNewPuzzle) && changes > 0) {
    if (MessageBox(hwnd, "Save Puzzle before Closing?", "EXIT", MB_YESNO) == IDYES) {
      // SendMessage, unlike PostMessage, returns only after the save command has run, so
      // SaveFailed already holds this save's result when it is tested next.
      SendMessage(hwnd, WM_COMMAND, CmdSavePuzzle, 0);
      // A save that could not write (read-only folder, full disk) has said
      // so; the program stays open with the edits, so that the user can
      // save elsewhere or make room. A cancelled dialog still ends it.
      if (SaveFailed) return;
    }
  }
  DestroyWindow(hwnd);
}

// The earlier file name is cleared and TASK set before StartNewPuzzle runs, so the new puzzle does
// not start under the name of one opened before.
void MakeNewPuzzle(HWND hwnd) {
  TASK = TaskNewPuzzle;
  std::memset(szFileName, 0, sizeof szFileName);
  Hmenu = GetMenu(hwnd);
  // The commands that would begin another task are grayed together with four of the fill commands,
  // before the first panel goes up.
  static const int16_t mainOptions[] = {
      CmdNewPuzzle, CmdEditPuzzle, CmdDeletePuzzle, CmdSolvePuzzle, CmdDeleteSolution,
      CmdPrint,     CmdFillGrid,   CmdSuggestWords, CmdUndoFill,    CmdRefill};
  for (int16_t id : mainOptions) EnableMenuItem(Hmenu, id, MF_BYCOMMAND | MF_GRAYED);
  StartNewPuzzle(hwnd);
}

void PageLayout(HWND hwnd) {
  TASK = TaskPrint;
  lpfnLayout = MakeDlgProcInstance(LAYOUTPROC, hInstance);
  // DialogBox is modal and returns only once the dialog has ended, so the procedure instance may
  // be freed on the next line but no sooner.
  DialogBox(hInstance, "Layout", hwnd, lpfnLayout);
  FreeProcInstance(lpfnLayout);
  lpfnLayout = NULLPROC;
  // Whatever grid the dialog loaded is released; no grid is shown after it.
  DeleteArrays();
  // The size must go to zero along with the arrays: loops bounded by NumSqs, such as those in
  // FindWrongEntries, would otherwise index a grid that has been released.
  NumSqs = 0;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Borrows lpfnLayout, the variable PageLayout uses, for a different dialog procedure, and resets
// it afterwards. The focus is noted first because the dialog takes it.
void Heading(HWND hwnd) {
  HWND focus = GetFocus();
  lpfnLayout = MakeDlgProcInstance(HDRPROC, hInstance);
  DialogBox(hInstance, "HdrDlg", hwnd, lpfnLayout);
  FreeProcInstance(lpfnLayout);
  lpfnLayout = NULLPROC;
  SetFocus(focus);
  // TRUE has the background erased as well, so nothing of the old picture stays under the
  // repainted window.
  InvalidateRect(Mainwnd, nullptr, TRUE);
}

void OpenForSolving(HWND hwnd) {
  static const int16_t solvingItems[] = {CmdSaveSolution, CmdCancelSolution, CmdCloseSolution,
                                         CmdCheckAnswers, CmdAnswerFont};
  for (int16_t id : solvingItems) SetMenuItem(hwnd, id, MF_ENABLED);
  // Cleared before PutUpPuzzle, so that no solution name from an earlier puzzle is still set while
  // this one is opened.
  std::memset(szSolName, 0, sizeof szSolName);
  PutUpPuzzle(hwnd, IdSolveList);
}

}  // namespace

// Menu items, buttons and the clue list all arrive here by id alone. The control's handle is
// ignored, and an id without a case does nothing.
void CrossWrd_OnCommand(HWND hwnd, int16_t id, HWND /*hwndCtl*/, UINT codeNotify) {
  switch (id) {
    case CmdExit:
      Exit(hwnd);
      break;
    case CmdProgramFiles:
      MessageBox(hwnd, MakeShowFilesText(), "Show Files", MB_OK);
      break;
    case CmdNewPuzzle:
      MakeNewPuzzle(hwnd);
      break;
    case CmdEditPuzzle:
      TASK = TaskEditPuzzle;
      // TASK is set before the chooser is built. The three ids are consecutive, list, OKAY, QUIT:
      // 204, 205 and 206 here, 207 to 209 for deleting.
      SetEditViewScreen(hwnd, IdEditList, IdEditOkay, IdEditQuit);
      break;
    case CmdDeletePuzzle:
      TASK = TaskDeletePuzzle;
      SetEditViewScreen(hwnd, IdDeletePuzzleList, IdDeletePuzzleOkay, IdDeletePuzzleQuit);
      break;
    case CmdSolvePuzzle:
      TASK = TaskSolve;
      // The word lists are the maker's: grayed until the welcome screen.
      EnableMenuItem(GetMenu(hwnd), CmdWordLists, MF_BYCOMMAND | MF_GRAYED);
      SetEditViewScreen(hwnd, IdSolveList, IdSolveOkay, IdSolveQuit);
      break;
    case CmdDeleteSolution:
      TASK = TaskDeleteSolution;
      SetEditViewScreen(hwnd, IdDeleteSolutionList, IdDeleteSolutionOkay, IdDeleteSolutionQuit);
      break;
    case CmdPrint:
      PageLayout(hwnd);
      break;
    case CmdAnswerFont:
      ChooseAnswerFont(hwnd);
      break;
    case CmdHeading:
      Heading(hwnd);
      break;
    case CmdSavePuzzle:
      SavePuzzle(hwnd, 0);
      break;
    case CmdSaveAs:
      // Differs from Save only in the flag, 1 instead of 0.
      SavePuzzle(hwnd, 1);
      break;
    case CmdClosePuzzle:
      // A cancelled or failed save keeps the puzzle open.
      if (SavePuzzle(hwnd, 0)) EndPuzzle(hwnd);
      break;
    case CmdCancelPuzzle:
      EndPuzzle(hwnd);
      break;
    case CmdSaveSolution:
      SaveSolutions(hwnd);
      break;
    case CmdCloseSolution:
      // A failed save keeps the solution open, so the solver's work is not lost.
      if (changes > 0 && !SaveSolutions(hwnd)) break;
      // Reached with nothing changed, when no save is tried, or after a save that succeeded.
      EndPuzzle(hwnd);
      break;
    case CmdCancelSolution:
      EndPuzzle(hwnd);
      break;
    case CmdCheckAnswers:
      CheckAnswers(hwnd);
      break;
    case CmdFillGrid:
      // No region is passed, so the default empty one applies and the fill is not limited to
      // flagged squares.
      FillTheGrid(hwnd);
      break;
    case CmdRefill:
      Refill(hwnd);
      break;
    case CmdSuggestWords:
      ShowSuggestions(hwnd);
      break;
    case CmdUndoFill:
      UndoFill(hwnd);
      break;
    case CmdWordLists:
      ChooseWordLists(hwnd);
      break;
    case CmdFillSelection:
      FillSelection(hwnd);
      break;
    case CmdFindPattern:
      FindByPattern(hwnd);
      break;
    case CmdGridStatistics:
      ShowGridStatistics(hwnd);
      break;
    case CmdEarlierClues:
      ShowEarlierClues(hwnd);
      break;
    // The four publishing commands share one call; the id passed along tells PublishPuzzle which
    // was chosen.
    case CmdPublishWebPage:
    case CmdPublishPdf:
    case CmdPublishPuz:
    case CmdPublishIpuz:
      PublishPuzzle(hwnd, id);
      break;

    case IdSizeOkay:
      TakeGridSize(hwnd);
      break;
    case IdSizeCancel:
      CancelGridSize(hwnd);
      break;
    case CmdShadingPanel:
      ShowShadingPanel(hwnd);
      break;
    case IdAutoMirror:
      SetAutoMirror(hwnd);
      break;
    case IdShadingDone:
      FinishShading(hwnd);
      break;
    case IdShadingCancel:
      CancelShading(hwnd);
      break;
    case IdClueList:
      // The one case that needs codeNotify: a list box reports selection changes, double clicks
      // and focus changes under the same id.
      ClueListNotify(hwnd, codeNotify);
      break;

    case IdEditOkay:
      SetMenuItem(hwnd, CmdSaveAs, MF_ENABLED);
      PutUpPuzzle(hwnd, IdEditList);
      break;
    case IdEditQuit:
      Quit(hwnd, IdEditList);
      break;
    case IdDeletePuzzleOkay:
      // Puzzles and solutions are deleted by the same routine; the last argument is 0 for a puzzle
      // and 1 for a solution.
      DeletePuzzle(hwnd, IdDeletePuzzleList, 0);
      break;
    case IdDeletePuzzleQuit:
      Quit(hwnd, IdDeletePuzzleList);
      break;
    case IdSolveOkay:
      OpenForSolving(hwnd);
      break;
    case IdSolveQuit:
      Quit(hwnd, IdSolveList);
      break;
    case IdDeleteSolutionOkay:
      DeletePuzzle(hwnd, IdDeleteSolutionList, 1);
      break;
    case IdDeleteSolutionQuit:
      Quit(hwnd, IdDeleteSolutionList);
      break;
    default:
      break;
  }
}
