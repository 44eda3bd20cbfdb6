// Moving the keyboard focus among a dialog's controls, and keeping it across
// deactivation.
#include "win/dialogs/dialog_focus.h"

#include "win/controls/controls.h"
#include "win/dialogs/dialog_internal.h"
#include "win/dialogs/dialog_items.h"
#include "win/dialogs/dialog_state.h"
#include "win/dialogs/dialogs.h"
#include "win/wm/wm.h"

namespace win::dialog {

namespace {

// Selects from the start to the end of any text an edit control can hold.
constexpr WORD kSelectionEnd = 0x7FFF;

}  // namespace

void SetDialogFocus(HWND hDlg, HWND hCtl) {
  if (hCtl == 0 || !IsWindow(hCtl)) return;
  SetFocus(hCtl);
  const LRESULT code = SendMessage(hCtl, WM_GETDLGCODE, 0, 0);
  if (code & DLGC_HASSETSEL) SendMessage(hCtl, EM_SETSEL, 0, MAKELONG(0, kSelectionEnd));
  if (IsDialogWindow(hDlg)) SetSavedFocus(hDlg, hCtl);
}

void SaveFocus(HWND hDlg) {
  HWND focus = GetFocus();
  if (focus != 0 && IsChild(hDlg, focus)) SetSavedFocus(hDlg, focus);
}

void RestoreFocus(HWND hDlg) {
  HWND focus = GetFocus();
  if (focus != 0 && IsChild(hDlg, focus)) return;
  HWND saved = SavedFocus(hDlg);
  if (saved != 0 && IsWindow(saved) && IsChild(hDlg, saved) && CanTakeFocus(saved)) {
    // Coming back to a control keeps its selection as the user left it.
    SetFocus(saved);
    return;
  }
  HWND first = GetNextDlgTabItem(hDlg, 0, FALSE);
  if (first != 0) {
    SetDialogFocus(hDlg, first);
  } else if (focus != hDlg) {
    // Nothing to type into: the keys still belong to the dialog.
    SetFocus(hDlg);
  }
}

}  // namespace win::dialog
