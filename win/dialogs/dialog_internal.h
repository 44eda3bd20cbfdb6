// The dialog manager's entry points for the rest of the layer.
#pragma once

#include "win/types.h"

namespace win::dialog {

// Registers the dialog window class "#32770"; does nothing when it already
// is. Dialog creation calls it, so callers need not.
void RegisterDialogClass();

// The system font's average character width and height in pixels: one
// horizontal dialog unit is a quarter of the width, one vertical unit an
// eighth of the height.
struct BaseUnits {
  int x = 0, y = 0;
};
BaseUnits SystemBaseUnits();
// Dialog units to pixels, truncating towards zero.
int HorizontalPixels(int units, const BaseUnits& base);
int VerticalPixels(int units, const BaseUnits& base);

// The window procedure of the dialog class.
LRESULT DialogWndProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Gives a control the focus as the keyboard interface does: an edit control
// that says DLGC_HASSETSEL gets all its text selected.
void SetDialogFocus(HWND hDlg, HWND hCtl);

}  // namespace win::dialog
