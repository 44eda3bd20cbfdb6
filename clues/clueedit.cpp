// The clue editor: a small modal dialog that rewrites the text of one row
// of the clue list, keeping its number.
#include <algorithm>
#include <cstring>
#include <string>

#include "clues/clues.h"
#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"

namespace {

char* ptr1 = nullptr;
// What ends a clue row's number.
const char dot = '.';

// Row ClueID of the clue list, cut to what a scratch buffer holds.
void CopyRow(int16_t ClueID, char* buffer, size_t size) {
  std::memset(buffer, 0, size);
  const LRESULT length = SendMessage(ClueLbH, LB_GETTEXTLEN, static_cast<WPARAM>(ClueID), 0);
  if (length < 0) return;
  std::string row(static_cast<size_t>(length) + 1, '\0');
  SendMessage(ClueLbH, LB_GETTEXT, static_cast<WPARAM>(ClueID), PointerToLParam(row.data()));
  std::strncpy(buffer, row.c_str(), size - 1);
}

// Where the clue text of a row starts: past the first "." and the one
// character after it (or at the row's end when they are missing).
char* ClueTextOf(char* row) {
  char* found = std::strchr(row, dot);
  if (found == nullptr) return row + std::strlen(row);
  if (found[1] == '\0') return found + 1;
  return found + 2;
}

}  // namespace

BOOL EDITCLUEPROC(HWND hwnd, UINT Msg, WPARAM wParam, LPARAM /*lParam*/) {
  switch (Msg) {
    case WM_INITDIALOG:
      SendDlgItemMessage(hwnd, IdClueEdit, EM_LIMITTEXT, MaxClueLength, 0);
      CluePlace(hwnd, LastClueID);
      return TRUE;
    case WM_COMMAND:
      // No button is the default: Enter and Escape give commands that are
      // not handled here, so they do nothing.
      if (wParam == static_cast<WPARAM>(IdClueSave)) {
        ClueUpdate(hwnd, LastClueID);
        EndDialog(hwnd, 1);
        return TRUE;
      }
      if (wParam == static_cast<WPARAM>(IdClueCancel)) {
        EndDialog(hwnd, 1);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(hwnd, 1);
      return TRUE;
    default:
      return FALSE;
  }
}

void CluePlace(HWND hwnd, int16_t ClueID) {
  CopyRow(ClueID, bfr, sizeof bfr);
  std::memset(bfr2, 0, sizeof bfr2);
  ptr1 = ClueTextOf(bfr);
  std::strncpy(bfr2, ptr1, sizeof bfr2 - 1);
  SetDlgItemText(hwnd, IdClueEdit, bfr2);
  HWND field = GetDlgItem(hwnd, IdClueEdit);
  SetFocus(field);
  // All selected, so that typing replaces the old text.
  SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, std::strlen(bfr2)));
}

void ClueUpdate(HWND hwnd, int16_t ClueID) {
  CopyRow(ClueID, bfr2, sizeof bfr2);
  // Keep the leading spaces, the number and ". ".
  ptr1 = ClueTextOf(bfr2);
  std::memset(ptr1, 0, static_cast<size_t>(bfr2 + sizeof bfr2 - ptr1));

  std::memset(bfr, 0, sizeof bfr);
  const int length = GetWindowTextLength(GetDlgItem(hwnd, IdClueEdit));
  GetDlgItemText(hwnd, IdClueEdit, bfr, std::min<int>(length + 1, sizeof bfr));
  // Appended by length, as much as the row has room for.
  const size_t kept = std::strlen(bfr2);
  const size_t appended = std::min(std::strlen(bfr), sizeof bfr2 - 1 - kept);
  std::memcpy(bfr2 + kept, bfr, appended);
  bfr2[kept + appended] = '\0';

  ReplaceClueRow(ClueID, bfr2);
  changes++;
}
