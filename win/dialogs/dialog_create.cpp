// Making dialogs from their templates, the modal loop and EndDialog.
#include <cctype>

#include "win/controls/controls.h"
#include "win/dialogs/dialog_focus.h"
#include "win/dialogs/dialog_internal.h"
#include "win/dialogs/dialog_items.h"
#include "win/dialogs/dialog_state.h"
#include "win/dialogs/dialogs.h"
#include "win/gdi/gdi.h"
#include "win/resources/resources.h"
#include "win/wm/wm.h"

namespace win::dialog {

namespace {

// The frame of a window is measured on a provisional window this much larger
// than the client area wanted, so that no size limit can distort it.
constexpr int kProvisionalMargin = 100;

// Templates are registered by name; a numeric name finds none.
const DialogTemplate* FindTemplate(LPCSTR name) { return win::resources::FindDialogResource(name); }

bool SameClassName(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return false;
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) !=
        std::tolower(static_cast<unsigned char>(*b))) {
      return false;
    }
  }
  return *a == *b;
}

// The default button is the first control that says it is one, or failing
// that a "button" item of the default push-button style.
bool IsDefaultButton(const DialogItemTemplate& item, HWND hCtl) {
  if (SendMessage(hCtl, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return true;
  return SameClassName(item.className, "button") && (item.style & 0x0F) == BS_DEFPUSHBUTTON;
}

// A pop-up dialog belongs to the top-level window of the control it was
// opened from.
HWND TopLevelOwner(HWND hwnd) {
  while (hwnd != 0 && IsWindow(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) {
    hwnd = GetParent(hwnd);
  }
  return hwnd;
}

// Sizes the dialog so that its client area has the template's size, and
// keeps a pop-up on the screen.
void PlaceDialog(HWND hDlg, bool isChild, int x, int y, int clientWidth, int clientHeight) {
  RECT window{};
  RECT client{};
  GetWindowRect(hDlg, &window);
  GetClientRect(hDlg, &client);
  const int width = clientWidth + (window.right - window.left) - (client.right - client.left);
  const int height = clientHeight + (window.bottom - window.top) - (client.bottom - client.top);
  if (!isChild) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (x + width > screenWidth) x = screenWidth - width;
    if (y + height > screenHeight) y = screenHeight - height;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
  }
  MoveWindow(hDlg, x, y, width, height, FALSE);
}

bool CreateItems(HWND hDlg, HINSTANCE hInstance, const DialogTemplate& dialog,
                 const BaseUnits& base) {
  const auto font = static_cast<WPARAM>(GetStockObject(SYSTEM_FONT));
  for (int i = 0; i < dialog.count; ++i) {
    const DialogItemTemplate& item = dialog.items[i];
    HWND hCtl = CreateWindow(item.className, item.text != nullptr ? item.text : "",
                             item.style | WS_CHILD | WS_VISIBLE, HorizontalPixels(item.x, base),
                             VerticalPixels(item.y, base), HorizontalPixels(item.cx, base),
                             VerticalPixels(item.cy, base), hDlg, static_cast<HMENU>(item.id),
                             hInstance, nullptr);
    if (hCtl == 0) return false;
    SendMessage(hCtl, WM_SETFONT, font, FALSE);
    if (DefaultId(hDlg) == 0 && IsDefaultButton(item, hCtl)) {
      SetDefaultId(hDlg, static_cast<WORD>(item.id));
    }
  }
  return true;
}

// A dialog that stays hidden takes no focus now, which would take the
// activation from its owner; it gets the focus once it is shown.
void InitializeDialog(HWND hDlg, bool willShow, LPARAM initParam) {
  HWND first = GetNextDlgTabItem(hDlg, 0, FALSE);
  const LRESULT setFocus = SendMessage(hDlg, WM_INITDIALOG, first, initParam);
  if (!IsWindow(hDlg)) return;
  if (setFocus != 0) {
    // The procedure may have disabled or destroyed that control meanwhile.
    if (first == 0 || !IsWindow(first) || !CanTakeFocus(first)) {
      first = GetNextDlgTabItem(hDlg, 0, FALSE);
    }
    if (willShow) {
      SetDialogFocus(hDlg, first);
    } else {
      SetSavedFocus(hDlg, first);
    }
  } else {
    SaveFocus(hDlg);
  }
  SetFlag(hDlg, kInitialized);
}

void ShowDialog(HWND hDlg) {
  ShowWindow(hDlg, SW_SHOWNORMAL);
  if (GetActiveWindow() != hDlg) SetActiveWindow(hDlg);
  RestoreFocus(hDlg);
  UpdateWindow(hDlg);
}

HWND CreateFromTemplate(HINSTANCE hInstance, const DialogTemplate& dialog, HWND hWndParent,
                        FARPROC proc, bool alwaysShow, LPARAM initParam) {
  RegisterDialogClass();
  const BaseUnits base = SystemBaseUnits();
  const bool isChild = (dialog.style & WS_CHILD) != 0;
  HWND owner = isChild ? hWndParent : TopLevelOwner(hWndParent);
  int x = HorizontalPixels(dialog.x, base);
  int y = VerticalPixels(dialog.y, base);
  const int clientWidth = HorizontalPixels(dialog.cx, base);
  const int clientHeight = VerticalPixels(dialog.cy, base);
  if (!isChild && !(dialog.style & DS_ABSALIGN) && owner != 0) {
    POINT origin{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(owner, &origin);
    x = origin.x;
    y = origin.y;
  }
  // Built hidden: the dialog appears once its controls and first focus are
  // in place.
  HWND hDlg = CreateWindow(kDialogClassName, dialog.caption != nullptr ? dialog.caption : "",
                           dialog.style & ~WS_VISIBLE, x, y, clientWidth + kProvisionalMargin,
                           clientHeight + kProvisionalMargin, owner, 0, hInstance, nullptr);
  if (hDlg == 0) return 0;
  MarkAsDialog(hDlg);
  PlaceDialog(hDlg, isChild, x, y, clientWidth, clientHeight);
  SetDialogProcInstance(hDlg, proc);
  if (!CreateItems(hDlg, hInstance, dialog, base)) {
    DestroyWindow(hDlg);
    return 0;
  }
  const bool show = alwaysShow || (dialog.style & WS_VISIBLE);
  InitializeDialog(hDlg, show, initParam);
  if (!IsWindow(hDlg)) return 0;
  if (show) ShowDialog(hDlg);
  return hDlg;
}

// Runs until EndDialog, or until the dialog is gone. WM_QUIT ends it too and
// is put back for the loop outside.
void RunModalLoop(HWND hDlg) {
  MSG msg{};
  while (IsWindow(hDlg) && !HasFlag(hDlg, kEnded)) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(msg.wParam);
      return;
    }
    if (!IsDialogMessage(hDlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

bool HoldsActivation(HWND hDlg) {
  HWND focus = GetFocus();
  return GetActiveWindow() == hDlg || focus == hDlg || (focus != 0 && IsChild(hDlg, focus));
}

void GiveActivationTo(HWND owner) {
  if (GetActiveWindow() != owner) SetActiveWindow(owner);
  HWND focus = GetFocus();
  if (focus != owner && !IsChild(owner, focus)) SetFocus(owner);
}

int RunModal(HINSTANCE hInstance, const DialogTemplate& dialog, HWND hWndParent, FARPROC proc,
             LPARAM initParam) {
  HWND hDlg = CreateFromTemplate(hInstance, dialog, hWndParent, proc, true, initParam);
  if (hDlg == 0) return -1;
  HWND owner = (dialog.style & WS_CHILD) ? 0 : TopLevelOwner(hWndParent);
  const bool ownerWasEnabled = owner != 0 && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);

  RunModalLoop(hDlg);
  // -1 when the dialog was destroyed under the loop; 0 when WM_QUIT ended it.
  int result = -1;
  if (IsWindow(hDlg)) result = HasFlag(hDlg, kEnded) ? DialogResult(hDlg) : 0;

  const bool giveBack = IsWindow(hDlg) && HoldsActivation(hDlg);
  // The owner is enabled before the dialog goes, so that it can take the
  // activation back.
  if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(hDlg)) DestroyWindow(hDlg);
  if (giveBack && owner != 0 && IsWindow(owner)) GiveActivationTo(owner);
  return result;
}

}  // namespace

}  // namespace win::dialog

int DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, FARPROC lpDialogFunc) {
  const DialogTemplate* dialog = win::dialog::FindTemplate(lpTemplateName);
  if (dialog == nullptr) return -1;
  return win::dialog::RunModal(hInstance, *dialog, hWndParent, lpDialogFunc, 0);
}

int DialogBoxIndirectParam(HINSTANCE hInstance, const DialogTemplate* lpTemplate, HWND hWndParent,
                           FARPROC lpDialogFunc, LPARAM dwInitParam) {
  if (lpTemplate == nullptr) return -1;
  return win::dialog::RunModal(hInstance, *lpTemplate, hWndParent, lpDialogFunc, dwInitParam);
}

HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                  FARPROC lpDialogFunc) {
  const DialogTemplate* dialog = win::dialog::FindTemplate(lpTemplateName);
  if (dialog == nullptr) return 0;
  return win::dialog::CreateFromTemplate(hInstance, *dialog, hWndParent, lpDialogFunc, false, 0);
}

void EndDialog(HWND hDlg, int nResult) {
  if (!win::dialog::IsDialogWindow(hDlg)) return;
  win::dialog::SetDialogResult(hDlg, nResult);
  win::dialog::SetFlag(hDlg, win::dialog::kEnded);
  // Wakes the modal loop should it be waiting with nothing in its queue.
  PostMessage(hDlg, WM_NULL, 0, 0);
}
