// What the dialog manager keeps about one dialog: a few numbers in the
// dialog window's extra bytes, so that they live and die with the window and
// a destroyed dialog simply reads as zeros.
#pragma once

#include "win/wm/wm.h"

namespace win::dialog {

inline constexpr const char* kDialogClassName = "#32770";

// Byte offsets into the dialog window's extra bytes.
inline constexpr int kProcOffset = 0;    // FARPROC of the dialog procedure
inline constexpr int kResultOffset = 4;  // the value handed to EndDialog
inline constexpr int kFlagsOffset = 8;   // DialogFlag bits
inline constexpr int kDefIdOffset = 12;  // id of the default push button, 0 if none
inline constexpr int kFocusOffset = 16;  // control to give the focus back to
inline constexpr int kExtraBytes = 20;

enum DialogFlag : LONG {
  kEnded = 1,        // EndDialog was called
  kInitialized = 2,  // WM_INITDIALOG has run and the first focus is set
};
// The high word of the flags marks a window as one of our dialogs, so that
// EndDialog or DM_SETDEFID aimed at some other window writes nothing into
// that window's own extra bytes.
inline constexpr LONG kSignature = 0x444C0000;
inline constexpr LONG kSignatureMask = static_cast<LONG>(0xFFFF0000u);

inline bool IsDialogWindow(HWND hDlg) {
  return hDlg != 0 && IsWindow(hDlg) &&
         (GetWindowLong(hDlg, kFlagsOffset) & kSignatureMask) == kSignature;
}
inline void MarkAsDialog(HWND hDlg) { SetWindowLong(hDlg, kFlagsOffset, kSignature); }

inline FARPROC DialogProcInstance(HWND hDlg) {
  return static_cast<FARPROC>(static_cast<uint32_t>(GetWindowLong(hDlg, kProcOffset)));
}
inline void SetDialogProcInstance(HWND hDlg, FARPROC proc) {
  SetWindowLong(hDlg, kProcOffset, static_cast<LONG>(static_cast<uint32_t>(proc)));
}

inline bool HasFlag(HWND hDlg, DialogFlag flag) {
  return (GetWindowLong(hDlg, kFlagsOffset) & flag) != 0;
}
inline void SetFlag(HWND hDlg, DialogFlag flag) {
  SetWindowLong(hDlg, kFlagsOffset, GetWindowLong(hDlg, kFlagsOffset) | flag);
}

inline int DialogResult(HWND hDlg) { return static_cast<int>(GetWindowLong(hDlg, kResultOffset)); }
inline void SetDialogResult(HWND hDlg, int result) { SetWindowLong(hDlg, kResultOffset, result); }

inline WORD DefaultId(HWND hDlg) { return static_cast<WORD>(GetWindowLong(hDlg, kDefIdOffset)); }
inline void SetDefaultId(HWND hDlg, WORD id) { SetWindowLong(hDlg, kDefIdOffset, id); }

inline HWND SavedFocus(HWND hDlg) { return static_cast<HWND>(GetWindowLong(hDlg, kFocusOffset)); }
inline void SetSavedFocus(HWND hDlg, HWND hwnd) { SetWindowLong(hDlg, kFocusOffset, hwnd); }

}  // namespace win::dialog
