// The built-in drivers' own set-up dialog: orientation and paper size.
#include "win/printers/driver_setup_dialog.h"

#include <string>

#include "win/controls/control_state.h"
#include "win/controls/controls.h"
#include "win/dialogs/dialogs.h"
#include "win/gdi/gdi.h"
#include "win/kernel/kernel.h"
#include "win/printers/paper.h"
#include "win/printers/printers.h"
#include "win/wm/wm.h"

namespace win::printers {

namespace {

// WS_GROUP on Portrait opens the radio group and the combobox's WS_GROUP closes it, so Landscape
// must stay without the style for the two buttons to switch each other off. The label stands
// directly before the combobox so that its Alt+S leads there.
const DialogItemTemplate kItems[] = {
    {"button", "Orientation", kOrientationGroupId, 6, 4, 84, 42, BS_GROUPBOX},
    {"button", "&Portrait", kPortraitId, 12, 16, 70, 10,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"button", "&Landscape", kLandscapeId, 12, 30, 70, 10, BS_AUTORADIOBUTTON},
    {"static", "Paper &Size:", kPaperLabelId, 98, 6, 100, 9, SS_LEFT},
    {"combobox", "", kPaperListId, 98, 17, 100, 60,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
    {"button", "OK", IDOK, 206, 6, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"button", "Cancel", IDCANCEL, 206, 24, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
};
// The caption given here stays only when no device name is passed; otherwise Initialize replaces
// it.
const DialogTemplate kTemplate = {"#TessaryDriverSetup",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  24,
                                  24,
                                  252,
                                  52,
                                  "Printer Setup",
                                  kItems,
                                  static_cast<int>(std::size(kItems))};

// The dialog's working copy: the caller's orientation and paper size stay untouched until OK.
struct Request {
  std::string device;
  int16_t orientation;
  int16_t paperSize;
};

// Ties each open dialog to its Request. The pointers are borrowed from the stack of
// DriverSetupDialog, so an entry must not outlive its window.
win::controls::ControlStates<Request*>& Requests() {
  static win::controls::ControlStates<Request*> requests;
  return requests;
}

void Initialize(HWND hDlg, Request& request) {
  if (!request.device.empty()) SetWindowText(hDlg, request.device.c_str());
  const bool landscape = request.orientation == DMORIENT_LANDSCAPE;
  SendDlgItemMessage(hDlg, kPortraitId, BM_SETCHECK, landscape ? BST_UNCHECKED : BST_CHECKED, 0);
  SendDlgItemMessage(hDlg, kLandscapeId, BM_SETCHECK, landscape ? BST_CHECKED : BST_UNCHECKED, 0);
  int count = 0;
  const PaperSize* papers = Papers(count);
  int selected = 0;
  // Entries are added in table order, because ReadBack uses the list index as the table index; a
  // sorted list would pick the wrong paper. A code that is not in the table leaves the first entry
  // selected.
  for (int i = 0; i < count; ++i) {
    SendDlgItemMessage(hDlg, kPaperListId, CB_ADDSTRING, 0, PointerToLParam(papers[i].name));
    if (papers[i].code == request.paperSize) selected = i;
  }
  SendDlgItemMessage(hDlg, kPaperListId, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void ReadBack(HWND hDlg, Request& request) {
  request.orientation = SendDlgItemMessage(hDlg, kLandscapeId, BM_GETCHECK, 0, 0) == BST_CHECKED
                            ? DMORIENT_LANDSCAPE
                            : DMORIENT_PORTRAIT;
  int count = 0;
  const PaperSize* papers = Papers(count);
  // With nothing selected the answer is CB_ERR, -1; the cast to 16 bits keeps it negative even if
  // it arrives as 0xFFFF. The range check below then leaves the paper size as it was.
  const int index =
      static_cast<int16_t>(SendDlgItemMessage(hDlg, kPaperListId, CB_GETCURSEL, 0, 0));
  if (index >= 0 && index < count) request.paperSize = papers[index].code;
}

BOOL SetupDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      Request* request = LParamTo<Request>(lParam);
      // Stored first, so that a WM_COMMAND caused by filling the controls already finds its
      // request.
      Requests().Get(hDlg) = request;
      Initialize(hDlg, *request);
      return TRUE;
    }
    case WM_DESTROY:
      // The Request dies soon after the window does; dropping the entry here keeps a later window
      // with the same handle from finding a stale pointer.
      Requests().Forget(hDlg);
      return FALSE;
    case WM_CLOSE:
      EndDialog(hDlg, IDCANCEL);
      return TRUE;
    case WM_COMMAND: {
      Request** request = Requests().Find(hDlg);
      // Controls can send notifications before WM_INITDIALOG has stored the request; those are
      // left unhandled.
      if (!request) return FALSE;
      if (wParam == IDOK) {
        ReadBack(hDlg, **request);
        EndDialog(hDlg, IDOK);
        return TRUE;
      }
      if (wParam == IDCANCEL) {
        EndDialog(hDlg, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

int DriverSetupDialog(HWND owner, LPCSTR device, int16_t& orientation, int16_t& paperSize) {
  Request request{device ? device : "", orientation, paperSize};
  // The call is modal and returns only after the dialog has ended, which is why the address of a
  // local variable can be passed.
  const int result = DialogBoxIndirectParam(
      0, &kTemplate, owner, MakeDlgProcInstance(SetupDialogProc, 0), PointerToLParam(&request));
  // Every other result, a dialog that could not be created included, is reported as a cancel, with
  // both references unchanged.
  if (result != IDOK) return IDCANCEL;
  orientation = request.orientation;
  paperSize = request.paperSize;
  return IDOK;
}

}  // namespace win::printers
