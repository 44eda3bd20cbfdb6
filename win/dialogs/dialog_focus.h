// Keeping a dialog's focus control while the dialog is inactive.
#pragma once

#include "win/types.h"

namespace win::dialog {

// Remembers the control that has the focus, if it lies in the dialog.
void SaveFocus(HWND hDlg);
// Puts the focus back on the remembered control, or on the first tab stop,
// unless a control of the dialog has it already.
void RestoreFocus(HWND hDlg);

}  // namespace win::dialog
