// The keyboard handling shared by the child controls of the panel on screen:
// Tab and Shift+Tab move the focus through the group and back to the grid,
// walk the clue list row by row, and Escape on a clue row opens the clue
// editor.
#include "clues/clues.h"
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"

namespace {

// A group is a run of at most this many consecutive control ids.
constexpr int MaxGroupSize = 7;

// The last control id of the keyboard group in force; 0 when none.
int16_t HighestID = 0;

// The procedure each control of the group in force had before; entry k
// belongs to the control LowestID + k.
FARPROC OldSizeProc[MaxGroupSize] = {NULLPROC, NULLPROC, NULLPROC, NULLPROC,
                                     NULLPROC, NULLPROC, NULLPROC};
FARPROC lpfnsizeProc = NULLPROC;

// WM_GETDLGCODE: the control wants Tab and characters.
constexpr LRESULT WantsTabAndChars = DLGC_WANTCHARS | DLGC_WANTTAB;

LONG AsLong(FARPROC proc) { return static_cast<LONG>(static_cast<uint32_t>(proc)); }
FARPROC AsProc(LONG value) { return static_cast<FARPROC>(static_cast<uint32_t>(value)); }

bool IsClueList(int id) { return id == IdClueList || id == IdClueEdit; }

void FocusControl(int id) {
  HWND control = GetDlgItem(Mainwnd, id);
  if (control != 0) SetFocus(control);
}

void BackToGrid() {
  SetFocus(Mainwnd);
  // On square (0, 0) even when it is blackened: the next key-down moves on.
  PutCaretOnSquare(Mainwnd, 0, 0);
  LastClueID = 0;
}

void Tab(HWND hwnd, int id) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  if (IsClueList(id)) {
    const LRESULT row = SendMessage(hwnd, LB_GETCURSEL, 0, 0);
    const LRESULT edge = shift ? 0 : NumAcross + NumDown + 1;
    if (row == edge) {
      BackToGrid();
    } else {
      SendMessage(hwnd, WM_KEYDOWN, shift ? VK_UP : VK_DOWN, 1);
    }
    return;
  }
  const int16_t end = shift ? LowestID : HighestID;
  if (id == end) {
    // Without a grid the focus goes round the group.
    if (displaybox == 0) {
      FocusControl(shift ? HighestID : LowestID);
    } else {
      BackToGrid();
    }
    return;
  }
  FocusControl(shift ? id - 1 : id + 1);
}

void EditClue() {
  if (TASK == TaskSolve || !IsWindow(ClueLbH)) return;
  LastClueID = static_cast<int16_t>(SendMessage(ClueLbH, LB_GETCURSEL, 0, 0));
  if (LastClueID <= 0 || LastClueID == NumAcross + 1) return;
  lpfnLayout = MakeDlgProcInstance(EDITCLUEPROC, hInstance);
  DialogBox(hInstance, "EDITCLUE", Mainwnd, lpfnLayout);
  FreeProcInstance(lpfnLayout);
  lpfnLayout = NULLPROC;
  InvalidateRect(Mainwnd, nullptr, TRUE);
  SetFocus(ClueLbH);
  SendMessage(ClueLbH, LB_SETCURSEL, static_cast<WPARAM>(LastClueID), 0);
}

}  // namespace

void SubClassMakeProcs(HWND hwnd, int16_t low, int16_t high) {
  // A group left in force would lose its controls' own procedures.
  if (LowestID != 0) EndSubclassing(hwnd, LowestID, static_cast<int16_t>(HighestID - LowestID + 1));
  LowestID = low;
  HighestID = high;
  lpfnsizeProc = MakeProcInstance(SUBCLASSPROC, hInstance);
  for (int k = 0; k <= high - low && k < MaxGroupSize; k++) {
    OldSizeProc[k] = NULLPROC;
    HWND control = GetDlgItem(hwnd, low + k);
    if (control == 0) continue;
    OldSizeProc[k] = AsProc(SetWindowLong(control, GWL_WNDPROC, AsLong(lpfnsizeProc)));
  }
}

void EndSubclassing(HWND hwnd, int16_t lowID, int16_t NumOfIDs) {
  for (int k = 0; k < NumOfIDs && k < MaxGroupSize; k++) {
    HWND control = GetDlgItem(hwnd, lowID + k);
    // Only a control that runs the shared procedure gets its own back; with
    // no group in force there is nothing to give back.
    if (control == 0 || lpfnsizeProc == NULLPROC || OldSizeProc[k] == NULLPROC) continue;
    if (AsProc(GetWindowLong(control, GWL_WNDPROC)) != lpfnsizeProc) continue;
    SetWindowLong(control, GWL_WNDPROC, AsLong(OldSizeProc[k]));
  }
  for (FARPROC& proc : OldSizeProc) proc = NULLPROC;
  if (lpfnsizeProc != NULLPROC) FreeProcInstance(lpfnsizeProc);
  lpfnsizeProc = NULLPROC;
  LowestID = 0;
  HighestID = 0;
}

LRESULT SUBCLASSPROC(HWND hwnd, UINT Message, WPARAM wParam, LPARAM lParam) {
  const int id = GetDlgCtrlID(hwnd);
  if (Message == WM_GETDLGCODE) return WantsTabAndChars;
  if (Message == WM_KEYDOWN && wParam == VK_TAB) Tab(hwnd, id);
  if (Message == WM_KEYDOWN && wParam == VK_ESCAPE) EditClue();

  // A control out of the group (its procedure was not handed over) still
  // answers through the system's default.
  const int k = id - LowestID;
  if (LowestID == 0 || k < 0 || k >= MaxGroupSize || OldSizeProc[k] == NULLPROC ||
      !IsWindow(hwnd)) {
    return DefWindowProc(hwnd, Message, wParam, lParam);
  }
  return CallWindowProc(OldSizeProc[k], hwnd, Message, wParam, lParam);
}

int16_t GroupHighestID() { return HighestID; }
