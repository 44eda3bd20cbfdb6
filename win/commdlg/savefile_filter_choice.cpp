// The file-type choice of the save-file dialog, as a list box.
#include "win/commdlg/savefile_filter_choice.h"

#include "win/controls/controls.h"
#include "win/dialogs/dialogs.h"

namespace win::commdlg {

DialogItemTemplate FilterChoiceItem(int16_t x, int16_t y, int16_t cx, int16_t cy) {
  return {"listbox",
          "",
          kFilterChoiceId,
          x,
          y,
          cx,
          cy,
          LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP};
}

void FillFilterChoice(HWND hDlg, const std::vector<FilterPair>& filters, int selected) {
  HWND choice = GetDlgItem(hDlg, kFilterChoiceId);
  SendMessage(choice, LB_RESETCONTENT, 0, 0);
  for (const FilterPair& pair : filters) {
    SendMessage(choice, LB_ADDSTRING, 0, PointerToLParam(pair.description.c_str()));
  }
  SendMessage(choice, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  // Nothing to choose from: the list stays, grayed, so the layout does not shift.
  EnableWindow(choice, filters.size() > 1);
}

int ChosenFilter(HWND hDlg) {
  const LRESULT index = SendDlgItemMessage(hDlg, kFilterChoiceId, LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

bool IsFilterChoiceChange(WPARAM wParam, LPARAM lParam) {
  return wParam == kFilterChoiceId && HIWORD(lParam) == LBN_SELCHANGE;
}

}  // namespace win::commdlg
