// Walking a dialog's controls: in creation order, by id, by tab stop and by
// group.
#pragma once

#include <vector>

#include "win/types.h"

namespace win::dialog {

// The dialog's direct children, first created first.
std::vector<HWND> Controls(HWND hDlg);
// The direct child of hDlg that hwnd is or lies in; 0 if it is none.
HWND ControlContaining(HWND hDlg, HWND hwnd);
// The controls of hCtl's group, first to last: from the nearest WS_GROUP
// control at or before it up to the one before the next WS_GROUP control.
// Empty when hCtl lies in no control of the dialog.
std::vector<HWND> GroupOf(HWND hDlg, HWND hCtl);
// Visible and enabled by its own style bits: a dialog that is not shown yet
// still has controls that can take the focus.
bool CanTakeFocus(HWND hCtl);

}  // namespace win::dialog
