// The save-file dialog's choice of file type. For now a short list box; it
// is reached only through these functions so that it can become a drop-down
// combo box without the dialog noticing.
#pragma once

#include <vector>

#include "win/commdlg/savefile_names.h"
#include "win/resources/resources.h"
#include "win/wm/wm.h"

namespace win::commdlg {

inline constexpr int kFilterChoiceId = 1136;

// The dialog template item of the choice, placed in dialog units.
DialogItemTemplate FilterChoiceItem(int16_t x, int16_t y, int16_t cx, int16_t cy);
// Shows the descriptions and selects one.
void FillFilterChoice(HWND hDlg, const std::vector<FilterPair>& filters, int selected);
// The index of the chosen pair, or -1.
int ChosenFilter(HWND hDlg);
// Whether a WM_COMMAND from the dialog's controls says the user chose another pair.
bool IsFilterChoiceChange(WPARAM wParam, LPARAM lParam);

}  // namespace win::commdlg
