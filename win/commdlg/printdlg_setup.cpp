// Print Setup: which printer, which orientation and paper, and the
// driver's own options. OK makes the chosen printer the profile's default
// and writes the choice into the device-mode block through the driver.
#include <string>
#include <vector>

#include "win/commdlg/printdlg.h"
#include "win/controls/control_state.h"
#include "win/controls/controls.h"
#include "win/dialogs/dialogs.h"
#include "win/kernel/kernel.h"
#include "win/look/painter.h"
#include "win/msgbox/msgbox.h"
#include "win/wm/wm.h"

namespace win::commdlg {

using win::printers::PrinterName;

namespace {

constexpr const char* kSetupTemplate = "TessaryPrintSetup";
// The dialog template names this class, so it must be registered before the dialog is created;
// RunPrintSetup sees to that.
constexpr const char* kPageIconClass = "#TessaryPageIcon";

constexpr LONG kFrameStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr LONG kDropDown = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP;

// WS_GROUP marks where a run of radio buttons begins, and the next item carrying it ends the run.
// The printer pair ends at the printer list and the orientation pair at the paper list, so
// checking Landscape does not clear Specific Printer. CheckRadioButton works on id ranges instead,
// so the two ids of each pair must stay adjacent.
const DialogItemTemplate kItems[] = {
    {"button", "Printer", kPrinterBoxId, 6, 4, 218, 66, BS_GROUPBOX},
    {"button", "&Default Printer", kDefaultPrinterId, 14, 16, 200, 10,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"static", "", kDefaultPrinterNameId, 26, 27, 192, 9, SS_LEFT | SS_NOPREFIX},
    {"button", "Specific &Printer:", kSpecificPrinterId, 14, 39, 200, 10, BS_AUTORADIOBUTTON},
    {"combobox", "", kPrinterListId, 26, 51, 192, 80, kDropDown},
    {"button", "Orientation", kOrientationBoxId, 6, 74, 102, 52, BS_GROUPBOX},
    {kPageIconClass, "", kPageIconId, 12, 88, 24, 30, 0},
    {"button", "Po&rtrait", kPortraitId, 42, 88, 60, 10,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"button", "&Landscape", kLandscapeId, 42, 106, 60, 10, BS_AUTORADIOBUTTON},
    {"button", "Paper", kPaperBoxId, 114, 74, 110, 52, BS_GROUPBOX},
    {"static", "Si&ze:", kPaperSizeLabelId, 120, 88, 40, 9, SS_LEFT},
    {"combobox", "", kPaperSizeListId, 120, 100, 98, 60, kDropDown},
    {"button", "OK", IDOK, 230, 6, 46, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"button", "Cancel", IDCANCEL, 230, 24, 46, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"button", "&Options...", kOptionsButtonId, 230, 48, 46, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
// Placed below the Print dialog's top left corner, so that both fit a
// 640 x 480 screen.
const DialogTemplate kTemplate = {kSetupTemplate,
                                  kFrameStyle,
                                  0,
                                  24,
                                  282,
                                  132,
                                  kPrintSetupCaption,
                                  kItems,
                                  static_cast<int>(sizeof kItems / sizeof kItems[0])};

// What one Print Setup works on while it runs.
struct SetupCall {
  // Borrowed from the caller of RunPrintSetup, and written to only when OK goes through.
  PrintSession* session = nullptr;
  bool haveDefault = false;
  PrinterName defaultPrinter;
  // A list index is used directly as an index here. That holds because the combo box has no sort
  // style and is filled once, in this order.
  std::vector<PrinterName> printers;  // as the specific-printer list shows them
  // What the driver's own dialog gave back, and for which printer.
  std::vector<unsigned char> options;
  // Guards `options`: they are used only while this printer is the chosen one. Picking another
  // printer leaves them in place, so coming back to this one finds them again.
  PrinterName optionsFor;
};

// Maps a dialog window to its running call. OnInitDialog adds the entry and WM_DESTROY drops it;
// the SetupCall itself belongs to RunPrintSetup.
win::controls::ControlStates<SetupCall*>& Calls() {
  static win::controls::ControlStates<SetupCall*> calls;
  return calls;
}

// Null for a dialog whose WM_INITDIALOG has not stored a call yet; the dialog procedure ignores
// commands in that state.
SetupCall* CallOf(HWND hDlg) {
  SetupCall** call = Calls().Find(hDlg);
  return call != nullptr ? *call : nullptr;
}

// ---- the page icon: the sheet as the orientation buttons say ----
LRESULT PageIconProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    win::paint::Fill(hdc, client, win::paint::SysColor(COLOR_WINDOW));
    // The icon keeps no state of its own and reads the parent's buttons at each paint. Whatever
    // changes the orientation therefore has to invalidate the icon, or the old sheet stays on
    // screen.
    const bool landscape = IsDlgButtonChecked(GetParent(hwnd), kLandscapeId) == BST_CHECKED;
    win::paint::PageIcon(hdc, client, landscape);
    EndPaint(hwnd, &ps);
    return 0;
  }
  // WM_PAINT fills the whole client area itself, so a separate erase would only add flicker.
  if (msg == WM_ERASEBKGND) return 1;
  if (msg == WM_GETDLGCODE) return DLGC_STATIC;  // a picture: the keys pass it by
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void RegisterPageIconClass() {
  WNDCLASS existing{};
  // The class outlives the dialog, and registering a name twice fails, so a second Print Setup
  // finds the class here and leaves it alone.
  if (GetClassInfo(0, kPageIconClass, &existing)) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = PageIconProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kPageIconClass;
  RegisterClass(&wc);
}

// ---- reading and showing the choice ----
PageSettings ChosenSettings(HWND hDlg) {
  PageSettings settings;
  settings.orientation = IsDlgButtonChecked(hDlg, kLandscapeId) == BST_CHECKED ? DMORIENT_LANDSCAPE
                                                                               : DMORIENT_PORTRAIT;
  const LRESULT paper = SendDlgItemMessage(hDlg, kPaperSizeListId, CB_GETCURSEL, 0, 0);
  const auto& papers = PaperChoices();
  // CB_GETCURSEL gives a negative value when nothing is selected; the settings then keep their
  // default, letter.
  if (paper >= 0 && paper < static_cast<LRESULT>(papers.size())) {
    settings.paperSize = papers[static_cast<size_t>(paper)].code;
  }
  return settings;
}

void ShowSettings(HWND hDlg, const PageSettings& settings) {
  CheckRadioButton(hDlg, kPortraitId, kLandscapeId,
                   settings.orientation == DMORIENT_LANDSCAPE ? kLandscapeId : kPortraitId);
  const auto& papers = PaperChoices();
  // A paper code that is not in the list selects the first entry.
  WPARAM index = 0;
  for (size_t i = 0; i < papers.size(); ++i) {
    if (papers[i].code == settings.paperSize) index = static_cast<WPARAM>(i);
  }
  SendDlgItemMessage(hDlg, kPaperSizeListId, CB_SETCURSEL, index, 0);
  // Checking the buttons from code is no click, so the icon is told to repaint here.
  InvalidateRect(GetDlgItem(hDlg, kPageIconId), nullptr, FALSE);
}

// The printer the dialog's buttons and list name; false when none is.
bool ChosenPrinter(HWND hDlg, const SetupCall& call, PrinterName& printer) {
  if (IsDlgButtonChecked(hDlg, kDefaultPrinterId) == BST_CHECKED) {
    // Filled in even when the answer is false, so callers must test the result before using the
    // printer.
    printer = call.defaultPrinter;
    return call.haveDefault;
  }
  const LRESULT index = SendDlgItemMessage(hDlg, kPrinterListId, CB_GETCURSEL, 0, 0);
  if (index < 0 || index >= static_cast<LRESULT>(call.printers.size())) return false;
  printer = call.printers[static_cast<size_t>(index)];
  return true;
}

// Orientation, paper and options go through the driver's ExtDeviceMode; a
// driver without one has none of them to offer.
void EnableDriverControls(HWND hDlg, const SetupCall& call) {
  PrinterName printer;
  bool settable = false;
  if (ChosenPrinter(hDlg, call, printer)) {
    // The module is loaded just for this question and released at the end of the block. A driver
    // that cannot be loaded also has a null extDeviceMode, so both cases turn the controls off.
    PrinterDriverModule driver(printer.driver);
    settable = driver.extDeviceMode() != nullptr;
  }
  for (int id :
       {kPortraitId, kLandscapeId, kPaperSizeLabelId, kPaperSizeListId, kOptionsButtonId}) {
    EnableWindow(GetDlgItem(hDlg, id), settable);
  }
}

void ShowFailure(HWND hDlg, DWORD error, const PrinterName& printer) {
  std::string message;
  if (error == PDERR_LOADDRVFAILURE) {
    message = "The printer driver " + printer.driver + ".drv cannot be found.";
  } else {
    // Covers the remaining errors, both a driver that refuses and a failed memory allocation.
    message = "The printer " + DescribePrinter(printer) + " cannot be set up.";
  }
  MessageBox(hDlg, message.c_str(), kPrintSetupCaption, MB_OK);
}

// The record the driver starts from: what its own dialog gave back for
// this printer, else the block's, with the orientation and paper chosen.
std::vector<unsigned char> StartingRecord(HWND hDlg, const SetupCall& call,
                                          const PrinterName& printer) {
  const PageSettings settings = ChosenSettings(hDlg);
  if (!call.options.empty() && call.optionsFor == printer) {
    std::vector<unsigned char> record = call.options;
    // The controls may have changed since the driver's dialog closed. If that dialog gave back
    // landscape and the user then clicked Portrait, the record goes out as portrait with the
    // driver's other fields kept.
    ApplySettings(record, &settings);
    return record;
  }
  return DriverInput(call.session->devMode, printer, &settings);
}

// ---- the buttons ----
void RunOptions(HWND hDlg, SetupCall& call) {
  PrinterName printer;
  if (!ChosenPrinter(hDlg, call, printer)) {
    MessageBeep(0);
    return;
  }
  // Must outlive the calls through `ext` below: the function lies in the module, which the
  // destructor releases.
  PrinterDriverModule driver(printer.driver);
  EXTDEVICEMODEPROC ext = driver.extDeviceMode();
  if (ext == nullptr) {
    // A null entry point has two causes, a module that did not load or one without ExtDeviceMode;
    // loaded() tells them apart for the message.
    ShowFailure(hDlg, driver.loaded() ? PDERR_GETDEVMODEFAIL : PDERR_LOADDRVFAILURE, printer);
    return;
  }
  // With mode 0 the driver does no work but returns the size of its full record, which may be
  // larger than DEVMODE because of private data at its end.
  const int size = ext(hDlg, driver.module(), nullptr, printer.device.c_str(), printer.port.c_str(),
                       nullptr, nullptr, 0);
  if (size < static_cast<int>(sizeof(DEVMODE))) {
    ShowFailure(hDlg, PDERR_GETDEVMODEFAIL, printer);
    return;
  }
  std::vector<unsigned char> input = StartingRecord(hDlg, call, printer);
  // The driver may read a record of its full size. If it asks for 40 bytes more than
  // sizeof(DEVMODE), a fresh record from DriverInput gets 40 zero bytes added.
  if (input.size() < static_cast<size_t>(size)) input.resize(static_cast<size_t>(size), 0);
  std::vector<unsigned char> output(static_cast<size_t>(size), 0);
  const int answer =
      ext(hDlg, driver.module(), reinterpret_cast<DEVMODE*>(output.data()), printer.device.c_str(),
          printer.port.c_str(), reinterpret_cast<const DEVMODE*>(input.data()), nullptr,
          DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
  // Cancel and failure both end here, with the earlier options and the controls untouched.
  if (answer != IDOK) return;
  call.options = output;
  call.optionsFor = printer;
  const auto* dm = reinterpret_cast<const DEVMODE*>(output.data());
  // Starts from the controls, so a field the driver does not flag as set keeps what the user
  // chose.
  PageSettings settings = ChosenSettings(hDlg);
  if (dm->dmFields & DM_ORIENTATION) settings.orientation = dm->dmOrientation;
  if (dm->dmFields & DM_PAPERSIZE) settings.paperSize = dm->dmPaperSize;
  // Needed for more than display: StartingRecord lays the controls over the options, so stale
  // buttons would undo the orientation or paper just picked in the driver's dialog.
  ShowSettings(hDlg, settings);
}

void Accept(HWND hDlg, SetupCall& call) {
  PrinterName printer;
  if (!ChosenPrinter(hDlg, call, printer)) {
    MessageBeep(0);
    return;
  }
  PrintSession& session = *call.session;
  const PageSettings settings = ChosenSettings(hDlg);
  const std::vector<unsigned char> record = StartingRecord(hDlg, call, printer);
  // A copy, because PrepareDevMode may replace the handle. The session keeps its old block until
  // success is known, and the two handles can then be compared.
  HGLOBAL block = session.devMode;
  const DWORD error = PrepareDevMode(hDlg, printer, block, &settings, &record);
  if (error != 0) {
    ShowFailure(hDlg, error, printer);
    return;
  }
  // A block of our own that was replaced goes; the caller's waits for OK.
  if (block != session.devMode && session.devMode != session.handedIn) {
    // Example: the caller's block A is too small and B replaces it; A equals handedIn and is kept.
    // If a later Print Setup on the same session replaces B with C, B is freed here.
    GlobalFree(session.devMode);
  }
  session.devMode = block;
  session.printer = printer;
  // Runs for either radio button. A failure does not undo the choice: the user is told,
  // printerIsDefault stays false, and the dialog still ends with OK.
  session.printerIsDefault = win::printers::SetDefaultPrinter(printer);
  if (!session.printerIsDefault) {
    MessageBox(hDlg, "The printer could not be made the default: the profile cannot be written.",
               kPrintSetupCaption, MB_OK);
  }
  EndDialog(hDlg, IDOK);
}

BOOL OnInitDialog(HWND hDlg, LPARAM callNumber) {
  auto* call = LParamTo<SetupCall>(callNumber);
  if (call == nullptr) {
    EndDialog(hDlg, IDCANCEL);
    return TRUE;
  }
  // Stored before the controls are filled, so that commands they send can find the call.
  Calls().Get(hDlg) = call;
  const PrintSession& session = *call->session;
  call->haveDefault = ReadDefaultPrinter(call->defaultPrinter);
  // A printer standing in for a default the print server did not name is
  // not offered as the default: OK would store the stand-in as the choice.
  const bool unknown = call->haveDefault && win::printers::DefaultPrinterUnknown();
  if (unknown) call->haveDefault = false;
  std::string current = "(none)";
  if (unknown) {
    current = "(not known: the print server does not answer)";
  } else if (call->haveDefault) {
    current = "(currently " + DescribePrinter(call->defaultPrinter) + ")";
  }
  SetFittedText(GetDlgItem(hDlg, kDefaultPrinterNameId), current);
  EnableWindow(GetDlgItem(hDlg, kDefaultPrinterId), !unknown);

  call->printers = win::printers::InstalledPrinters();
  bool listed = false;
  for (const PrinterName& printer : call->printers) listed = listed || printer == session.printer;
  // The session's printer may not be among the installed ones. Without this entry the list would
  // show another printer as selected, and OK would switch to it.
  if (!listed) call->printers.insert(call->printers.begin(), session.printer);
  HWND list = GetDlgItem(hDlg, kPrinterListId);
  WPARAM selected = 0;
  for (size_t i = 0; i < call->printers.size(); ++i) {
    const std::string line = DescribePrinter(call->printers[i]);
    SendMessage(list, CB_ADDSTRING, 0, PointerToLParam(line.c_str()));
    if (call->printers[i] == session.printer) selected = static_cast<WPARAM>(i);
  }
  SendMessage(list, CB_SETCURSEL, selected, 0);
  const bool onDefault = call->haveDefault && session.printer == call->defaultPrinter;
  CheckRadioButton(hDlg, kDefaultPrinterId, kSpecificPrinterId,
                   onDefault ? kDefaultPrinterId : kSpecificPrinterId);

  HWND papers = GetDlgItem(hDlg, kPaperSizeListId);
  for (const PaperChoice& paper : PaperChoices()) {
    SendMessage(papers, CB_ADDSTRING, 0, PointerToLParam(paper.name));
  }
  ShowSettings(hDlg, SettingsOf(session.devMode));
  // Comes after the radio buttons and the printer list are set, because it asks ChosenPrinter,
  // which reads them.
  EnableDriverControls(hDlg, *call);
  SetFocus(GetDlgItem(hDlg, IDOK));
  // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the first
  // tab stop.
  return FALSE;
}

BOOL CALLBACK PrintSetupDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return OnInitDialog(hDlg, lParam);
  if (msg == WM_DESTROY) {
    // The stored pointer leads to a local of RunPrintSetup, so it must not outlive the dialog,
    // whose window handle may be used again.
    Calls().Forget(hDlg);
    return FALSE;
  }
  if (msg != WM_COMMAND) return FALSE;
  SetupCall* call = CallOf(hDlg);
  if (call == nullptr) return FALSE;
  // In this message layout wParam is the bare control id, and the notification code is in the high
  // word of lParam.
  switch (wParam) {
    case IDOK:
      Accept(hDlg, *call);
      return TRUE;
    case IDCANCEL:
      EndDialog(hDlg, IDCANCEL);
      return TRUE;
    case kOptionsButtonId:
      RunOptions(hDlg, *call);
      return TRUE;
    case kDefaultPrinterId:
    case kSpecificPrinterId:
      // The other button may mean another printer, whose driver may or may not take settings.
      EnableDriverControls(hDlg, *call);
      return TRUE;
    case kPrinterListId:
      // Picking from the list means a specific printer.
      if (HIWORD(lParam) == CBN_SELCHANGE) {
        CheckRadioButton(hDlg, kDefaultPrinterId, kSpecificPrinterId, kSpecificPrinterId);
        EnableDriverControls(hDlg, *call);
      }
      return TRUE;
    case kPortraitId:
    case kLandscapeId:
      InvalidateRect(GetDlgItem(hDlg, kPageIconId), nullptr, FALSE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int RunPrintSetup(HWND owner, PrintSession& session) {
  RegisterPageIconClass();
  // Lives on this stack frame, which is enough because the dialog is modal: the call below returns
  // after the dialog has ended.
  SetupCall call;
  call.session = &session;
  const HINSTANCE instance = session.pd != nullptr ? session.pd->hInstance : 0;
  return DialogBoxIndirectParam(instance, &kTemplate, owner,
                                MakeDlgProcInstance(PrintSetupDlgProc, 0), PointerToLParam(&call));
}

}  // namespace win::commdlg
