// Dialog helpers that work on buttons and numbers by control id.
#include <cctype>
#include <cstdio>

#include "win/controls/controls.h"
#include "win/dialogs/dialogs.h"
#include "win/wm/wm.h"

void CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
  SendDlgItemMessage(hDlg, nIDButton, BM_SETCHECK, uCheck, 0);
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
  return static_cast<UINT>(SendDlgItemMessage(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

// Walks every id in the range, so the group's ids must be consecutive. A check id outside the
// range leaves the whole group unchecked.
void CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
    CheckDlgButton(hDlg, id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
  }
}

// A return of 0 may be a real zero or a failure; only lpTranslated tells them apart. It is cleared
// first, so every early return reports failure.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
  if (lpTranslated != nullptr) *lpTranslated = FALSE;
  char text[64] = {};
  GetDlgItemText(hDlg, nIDDlgItem, text, sizeof text);
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  // An unsigned read does not step over a sign, so "-5" fails the digit test below.
  if (bSigned && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    value = value * 10 + (*p - '0');
    // Testing after each digit also keeps value from overflowing on a long run of digits.
    if (value > 0xFFFF) return 0;  // more than a 16-bit number holds
  }
  while (*p == ' ') ++p;
  if (*p != '\0') return 0;
  if (negative) value = -value;
  if (bSigned && (value < -32768 || value > 32767)) return 0;
  if (lpTranslated != nullptr) *lpTranslated = TRUE;
  // A negative result comes back as its 16-bit pattern: -5 returns 65531, which the caller casts
  // to a signed 16-bit type.
  return static_cast<UINT>(static_cast<uint16_t>(value));
}

void SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
  char text[16] = {};
  if (bSigned) {
    // Only the low 16 bits count: 65535 is written as "-1" here and as "65535" when unsigned.
    std::snprintf(text, sizeof text, "%d", static_cast<int16_t>(uValue));
  } else {
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(static_cast<uint16_t>(uValue)));
  }
  SetDlgItemText(hDlg, nIDDlgItem, text);
}
