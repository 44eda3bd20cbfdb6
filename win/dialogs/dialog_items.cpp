// Dialog controls by id, and the tab and group order among them.
#include "win/dialogs/dialog_items.h"

#include <algorithm>

#include "win/wm/wm.h"

namespace win::dialog {

std::vector<HWND> Controls(HWND hDlg) {
  std::vector<HWND> controls;
  if (hDlg == 0) return controls;
  for (HWND child = GetWindow(hDlg, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    controls.push_back(child);
  }
  return controls;
}

HWND ControlContaining(HWND hDlg, HWND hwnd) {
  while (hwnd != 0 && IsWindow(hwnd)) {
    HWND parent = GetParent(hwnd);
    if (parent == hDlg) {
      // A popup owned by the dialog also names it as its parent; only a
      // child lies inside it.
      return (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? hwnd : 0;
    }
    if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) return 0;
    hwnd = parent;
  }
  return 0;
}

std::vector<HWND> GroupOf(HWND hDlg, HWND hCtl) {
  const HWND current = ControlContaining(hDlg, hCtl);
  std::vector<HWND> group;
  bool found = false;
  for (HWND control : Controls(hDlg)) {
    const bool starts = (GetWindowLong(control, GWL_STYLE) & WS_GROUP) != 0;
    if (starts && found) break;
    if (starts) group.clear();
    group.push_back(control);
    if (control == current) found = true;
  }
  if (!found) group.clear();
  return group;
}

bool CanTakeFocus(HWND hCtl) {
  const LONG style = GetWindowLong(hCtl, GWL_STYLE);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

}  // namespace win::dialog

using win::dialog::CanTakeFocus;
using win::dialog::ControlContaining;
using win::dialog::Controls;

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  // Ids are 16-bit: a static with id -1 is found as -1 or as 0xFFFF.
  const WORD wanted = static_cast<WORD>(nIDDlgItem);
  for (HWND child : Controls(hDlg)) {
    if (static_cast<WORD>(GetDlgCtrlID(child)) == wanted) return child;
  }
  return 0;
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
  HWND hCtl = GetDlgItem(hDlg, nIDDlgItem);
  return hCtl != 0 ? SendMessage(hCtl, Msg, wParam, lParam) : 0;
}

void SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
  HWND hCtl = GetDlgItem(hDlg, nIDDlgItem);
  if (hCtl != 0) SetWindowText(hCtl, lpString != nullptr ? lpString : "");
}

int GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount) {
  HWND hCtl = GetDlgItem(hDlg, nIDDlgItem);
  if (hCtl != 0) return GetWindowText(hCtl, lpString, nMaxCount);
  if (lpString != nullptr && nMaxCount > 0) lpString[0] = '\0';
  return 0;
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  const std::vector<HWND> controls = Controls(hDlg);
  const int count = static_cast<int>(controls.size());
  if (count == 0) return 0;
  const HWND current = ControlContaining(hDlg, hCtl);
  const auto found = std::find(controls.begin(), controls.end(), current);
  // Without a current control the walk starts just outside the list, so
  // that the first (or, backwards, the last) tab stop is found.
  int index = found != controls.end() ? static_cast<int>(found - controls.begin())
                                      : (bPrevious ? count : -1);
  const int step = bPrevious ? count - 1 : 1;
  for (int tries = 0; tries < count; ++tries) {
    index = (index + step) % count;
    HWND candidate = controls[index];
    if ((GetWindowLong(candidate, GWL_STYLE) & WS_TABSTOP) && CanTakeFocus(candidate)) {
      return candidate;
    }
  }
  return current;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  const std::vector<HWND> controls = Controls(hDlg);
  const HWND current = ControlContaining(hDlg, hCtl);
  const auto found = std::find(controls.begin(), controls.end(), current);
  if (found == controls.end()) return 0;
  const int at = static_cast<int>(found - controls.begin());
  const auto startsGroup = [&](int i) {
    return (GetWindowLong(controls[i], GWL_STYLE) & WS_GROUP) != 0;
  };
  // The group runs from the nearest WS_GROUP control at or before this one
  // up to the control before the next WS_GROUP control.
  int first = at;
  while (first > 0 && !startsGroup(first)) --first;
  int last = at;
  while (last + 1 < static_cast<int>(controls.size()) && !startsGroup(last + 1)) ++last;
  const int size = last - first + 1;
  int index = at - first;
  for (int tries = 1; tries < size; ++tries) {
    index = (index + (bPrevious ? size - 1 : 1)) % size;
    HWND candidate = controls[first + index];
    if (CanTakeFocus(candidate)) return candidate;
  }
  return current;
}
