// PrintDlg: the Print dialog of our own controls. It names the printer,
// takes the page range, the copies and their collation, opens Print Setup,
// and hands back the device-mode block and, when asked, the printer's DC.
#include "win/commdlg/printdlg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "win/controls/control_state.h"
#include "win/controls/controls.h"
#include "win/dialogs/dialogs.h"
#include "win/kernel/kernel.h"
#include "win/msgbox/msgbox.h"
#include "win/wm/wm.h"

namespace win::commdlg {

namespace {

constexpr const char* kPrintTemplate = "TessaryPrint";
constexpr int kMaxPath = 260;

constexpr LONG kFrameStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr LONG kNumberField = WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL;
// The note under the printer line: two lines of the system font.
constexpr int kNoteHeight = 18;

const DialogItemTemplate kItems[] = {
    {"static", "Printer:", -1, 6, 6, 34, 9, SS_LEFT},
    {"static", "", kPrinterLineId, 42, 6, 166, 9, SS_LEFT | SS_NOPREFIX},
    {"static", kDefaultUnknownNote, kPrinterNoteId, 6, 18, 204, kNoteHeight, SS_LEFT | SS_NOPREFIX},
    {"button", "Print Range", kPrintRangeBoxId, 6, 20, 132, 66, BS_GROUPBOX},
    {"button", "&All", kAllPagesId, 14, 32, 100, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"button", "S&election", kSelectionId, 14, 44, 100, 10, BS_AUTORADIOBUTTON},
    {"button", "&Pages", kPageNumbersId, 14, 56, 100, 10, BS_AUTORADIOBUTTON},
    {"static", "&From:", kFromLabelId, 26, 70, 24, 9, SS_LEFT},
    {"edit", "", kFromPageId, 50, 68, 28, 12, kNumberField},
    {"static", "&To:", kToLabelId, 84, 70, 18, 9, SS_LEFT},
    {"edit", "", kToPageId, 102, 68, 28, 12, kNumberField},
    {"static", "Print &Quality:", kQualityLabelId, 6, 94, 58, 9, SS_LEFT},
    {"combobox", "", kQualityListId, 66, 92, 72, 40,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
    {"static", "&Copies:", kCopiesLabelId, 150, 94, 32, 9, SS_LEFT},
    {"edit", "", kCopiesId, 184, 92, 26, 12, kNumberField},
    {"button", "Print to Fi&le", kPrintToFileId, 6, 112, 100, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {"button", "Collate Cop&ies", kCollateId, 150, 112, 100, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {"button", "OK", IDOK, 216, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"button", "Cancel", IDCANCEL, 216, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"button", "&Setup...", kSetupButtonId, 216, 48, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate kTemplate = {kPrintTemplate,
                                  kFrameStyle,
                                  20,
                                  20,
                                  272,
                                  130,
                                  kPrintCaption,
                                  kItems,
                                  static_cast<int>(sizeof kItems / sizeof kItems[0])};

DWORD& LastError() {
  static DWORD error = 0;  // what CommDlgExtendedError reports, as in Windows: one per process
  return error;
}

// What the dialog chose, kept until PrintDlg writes it into the record.
struct Choice {
  DWORD flags = 0;
  UINT copies = 1;
  UINT fromPage = 0;
  UINT toPage = 0;
};

struct PrintCall {
  PrintSession session;
  Choice choice;
  std::string outputFile;  // chosen for Print to File, Windows-1252
};

// ---- the running call's state, by dialog ----
win::controls::ControlStates<PrintCall*>& Calls() {
  static win::controls::ControlStates<PrintCall*> calls;
  return calls;
}

PrintCall* CallOf(HWND hDlg) {
  PrintCall** call = Calls().Find(hDlg);
  return call != nullptr ? *call : nullptr;
}

// ---- the dialog's work ----
std::string PrinterLine(const PrintSession& session) {
  const std::string name = DescribePrinter(session.printer);
  // A stand-in for a default nobody knows is not called the default.
  return session.printerIsDefault && !session.defaultUnknown ? "Default Printer (" + name + ")"
                                                             : name;
}

void ShowPrinter(HWND hDlg, const PrintSession& session) {
  SetFittedText(GetDlgItem(hDlg, kPrinterLineId), PrinterLine(session));
  ShowWindow(GetDlgItem(hDlg, kPrinterNoteId), session.defaultUnknown ? SW_SHOW : SW_HIDE);
}

// The note stands between the printer line and the rest: what lies below
// it moves down and the dialog grows, the buttons on the right stay.
void MakeRoomForNote(HWND hDlg) {
  RECT room{0, 0, 0, kNoteHeight + 2};
  MapDialogRect(hDlg, &room);
  const int shift = room.bottom;
  RECT note;
  GetWindowRect(GetDlgItem(hDlg, kPrinterNoteId), &note);
  for (HWND child = GetWindow(hDlg, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(child);
    if (id == IDOK || id == IDCANCEL || id == kSetupButtonId || id == kPrinterNoteId) continue;
    RECT r;
    GetWindowRect(child, &r);
    if (r.top < note.top) continue;
    POINT at{r.left, r.top};
    ScreenToClient(hDlg, &at);
    MoveWindow(child, at.x, at.y + shift, r.right - r.left, r.bottom - r.top, FALSE);
  }
  RECT frame;
  GetWindowRect(hDlg, &frame);
  MoveWindow(hDlg, frame.left, frame.top, frame.right - frame.left,
             frame.bottom - frame.top + shift, TRUE);
}

// The printer prints at one resolution; the list names it.
void ShowQuality(HWND hDlg, const PrintSession& session) {
  int dpi = 300;
  if (session.devMode != 0 && GlobalSize(session.devMode) >= sizeof(DEVMODE)) {
    if (const auto* dm = static_cast<const DEVMODE*>(GlobalLock(session.devMode))) {
      if ((dm->dmFields & DM_PRINTQUALITY) && dm->dmPrintQuality > 0) dpi = dm->dmPrintQuality;
      GlobalUnlock(session.devMode);
    }
  }
  char text[32] = {};
  std::snprintf(text, sizeof text, "%d dpi", dpi);
  HWND list = GetDlgItem(hDlg, kQualityListId);
  SendMessage(list, CB_RESETCONTENT, 0, 0);
  SendMessage(list, CB_ADDSTRING, 0, PointerToLParam(text));
  SendMessage(list, CB_SETCURSEL, 0, 0);
}

void EnableItem(HWND hDlg, int id, bool enable) { EnableWindow(GetDlgItem(hDlg, id), enable); }

void BackToField(HWND hDlg, int id) {
  HWND field = GetDlgItem(hDlg, id);
  SetFocus(field);
  SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, -1));
}

bool AskOutputFile(HWND hDlg, std::string& path) {
  char file[kMaxPath] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hDlg;
  ofn.lpstrFilter = "PDF Files (*.PDF)\0*.pdf\0All Files (*.*)\0*.*\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = kPrintToFileCaption;
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  ofn.lpstrDefExt = "pdf";
  if (!GetSaveFileName(&ofn)) return false;
  path = file;
  return true;
}

// OK: the copies must be 1 to 999, and a page range must lie within the
// document's pages; otherwise the dialog says so and stays.
void Accept(HWND hDlg, PrintCall& call) {
  const PRINTDLG& pd = *call.session.pd;
  BOOL translated = FALSE;
  const UINT copies = GetDlgItemInt(hDlg, kCopiesId, &translated, FALSE);
  if (!translated || copies < 1 || copies > kMaxCopies) {
    MessageBox(hDlg, kCopiesMessage, kPrintCaption, MB_OK);
    BackToField(hDlg, kCopiesId);
    return;
  }
  Choice choice;
  choice.copies = copies;
  choice.fromPage = pd.nFromPage;
  choice.toPage = pd.nToPage;
  if (IsDlgButtonChecked(hDlg, kPageNumbersId) == BST_CHECKED) {
    BOOL fromOk = FALSE, toOk = FALSE;
    const UINT from = GetDlgItemInt(hDlg, kFromPageId, &fromOk, FALSE);
    const UINT to = GetDlgItemInt(hDlg, kToPageId, &toOk, FALSE);
    const UINT low = pd.nMinPage, high = pd.nMaxPage >= pd.nMinPage ? pd.nMaxPage : pd.nMinPage;
    if (!fromOk || !toOk || from < low || to > high || from > to) {
      char message[96] = {};
      std::snprintf(message, sizeof message, "Pages must lie between %u and %u.", low, high);
      MessageBox(hDlg, message, kPrintCaption, MB_OK);
      BackToField(hDlg, fromOk && from >= low && from <= high ? kToPageId : kFromPageId);
      return;
    }
    choice.flags |= PD_PAGENUMS;
    choice.fromPage = from;
    choice.toPage = to;
  } else if (IsDlgButtonChecked(hDlg, kSelectionId) == BST_CHECKED) {
    choice.flags |= PD_SELECTION;
  }
  if (IsDlgButtonChecked(hDlg, kCollateId) == BST_CHECKED) choice.flags |= PD_COLLATE;
  if (IsWindowVisible(GetDlgItem(hDlg, kPrintToFileId)) &&
      IsDlgButtonChecked(hDlg, kPrintToFileId) == BST_CHECKED) {
    choice.flags |= PD_PRINTTOFILE;
  }
  // Printing to a file asks for its name now; without one the dialog stays.
  call.outputFile.clear();
  if ((choice.flags & PD_PRINTTOFILE) && (pd.Flags & (PD_RETURNDC | PD_RETURNIC))) {
    if (!AskOutputFile(hDlg, call.outputFile)) return;
  }
  call.choice = choice;
  EndDialog(hDlg, TRUE);
}

void OpenSetup(HWND hDlg, PrintCall& call) {
  if (RunPrintSetup(hDlg, call.session) != IDOK) return;
  // The printer is now the one chosen, and the profile names it.
  call.session.defaultUnknown = false;
  ShowPrinter(hDlg, call.session);
  ShowQuality(hDlg, call.session);
}

BOOL OnInitDialog(HWND hDlg, LPARAM callNumber) {
  auto* call = LParamTo<PrintCall>(callNumber);
  if (call == nullptr) {
    EndDialog(hDlg, FALSE);
    return TRUE;
  }
  Calls().Get(hDlg) = call;
  const PRINTDLG& pd = *call->session.pd;
  if (call->session.defaultUnknown) MakeRoomForNote(hDlg);
  ShowPrinter(hDlg, call->session);
  ShowQuality(hDlg, call->session);

  const bool pagesAllowed = !(pd.Flags & PD_NOPAGENUMS);
  const bool selectionAllowed = !(pd.Flags & PD_NOSELECTION);
  int range = kAllPagesId;
  if ((pd.Flags & PD_PAGENUMS) && pagesAllowed) range = kPageNumbersId;
  if ((pd.Flags & PD_SELECTION) && selectionAllowed) range = kSelectionId;
  CheckRadioButton(hDlg, kAllPagesId, kPageNumbersId, range);
  EnableItem(hDlg, kSelectionId, selectionAllowed);
  for (int id : {kPageNumbersId, kFromLabelId, kFromPageId, kToLabelId, kToPageId}) {
    EnableItem(hDlg, id, pagesAllowed);
  }
  if (pagesAllowed) {
    SetDlgItemInt(hDlg, kFromPageId, pd.nFromPage, FALSE);
    SetDlgItemInt(hDlg, kToPageId, pd.nToPage, FALSE);
  }
  SetDlgItemInt(hDlg, kCopiesId, pd.nCopies >= 1 ? pd.nCopies : 1, FALSE);
  CheckDlgButton(hDlg, kCollateId, (pd.Flags & PD_COLLATE) ? BST_CHECKED : BST_UNCHECKED);
  HWND toFile = GetDlgItem(hDlg, kPrintToFileId);
  CheckDlgButton(hDlg, kPrintToFileId, (pd.Flags & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
  if (pd.Flags & PD_HIDEPRINTTOFILE) ShowWindow(toFile, SW_HIDE);
  if (pd.Flags & PD_DISABLEPRINTTOFILE) EnableWindow(toFile, FALSE);
  SetFocus(GetDlgItem(hDlg, IDOK));
  return FALSE;  // the focus is set: OK, so that Enter prints at once
}

BOOL CALLBACK PrintDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return OnInitDialog(hDlg, lParam);
  if (msg == WM_DESTROY) {
    Calls().Forget(hDlg);
    return FALSE;
  }
  if (msg != WM_COMMAND) return FALSE;
  PrintCall* call = CallOf(hDlg);
  if (call == nullptr) return FALSE;
  switch (wParam) {
    case IDOK:
      Accept(hDlg, *call);
      return TRUE;
    case IDCANCEL:
      EndDialog(hDlg, FALSE);
      return TRUE;
    case kSetupButtonId:
      OpenSetup(hDlg, *call);
      return TRUE;
    case kFromPageId:
    case kToPageId:
      // Typing a page number chooses the page range.
      if (HIWORD(lParam) == EN_CHANGE && GetFocus() == GetDlgItem(hDlg, static_cast<int>(wParam))) {
        CheckRadioButton(hDlg, kAllPagesId, kPageNumbersId, kPageNumbersId);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- setting up and answering ----

// The device-names block: offsets to the driver, device and port strings
// that follow the header.
HGLOBAL MakeDevNames(const win::printers::PrinterName& printer, bool isDefault) {
  const size_t header = sizeof(DEVNAMES);
  const size_t size =
      header + printer.driver.size() + printer.device.size() + printer.port.size() + 3;
  HGLOBAL block = GlobalAlloc(GHND, static_cast<DWORD>(size));
  if (block == 0) return 0;
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  if (bytes == nullptr) {
    GlobalFree(block);
    return 0;
  }
  auto* names = reinterpret_cast<DEVNAMES*>(bytes);
  size_t at = header;
  auto put = [&](const std::string& text) {
    const UINT offset = static_cast<UINT>(at);
    std::memcpy(bytes + at, text.c_str(), text.size() + 1);
    at += text.size() + 1;
    return offset;
  };
  names->wDriverOffset = put(printer.driver);
  names->wDeviceOffset = put(printer.device);
  names->wOutputOffset = put(printer.port);
  names->wDefault = isDefault ? 1 : 0;
  GlobalUnlock(block);
  return block;
}

// A device-names block is filled in only when the caller handed one in: a
// caller that asked for none frees none, so none is made for it.
void AnswerDevNames(PRINTDLG& pd, const PrintSession& session) {
  if (pd.hDevNames == 0) return;
  HGLOBAL names = MakeDevNames(session.printer, session.printerIsDefault);
  if (names == 0) return;
  GlobalFree(pd.hDevNames);
  pd.hDevNames = names;
}

// A file gets the pages as PDF whichever printer was chosen: the PDF file
// printer writes them to the path, in the orientation and on the paper
// chosen (the standard fields only: the driver's own bytes are another's).
HDC MakeFileDC(const PrintSession& session, const std::string& path) {
  DEVMODE settings{};
  std::strncpy(settings.dmDeviceName, kFilePrinterDevice, CCHDEVICENAME - 1);
  settings.dmSpecVersion = DM_SPECVERSION;
  settings.dmSize = sizeof settings;
  const PageSettings page = SettingsOf(session.devMode);
  settings.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  settings.dmOrientation = page.orientation;
  settings.dmPaperSize = page.paperSize;
  return CreateDC(kFilePrinterDriver, kFilePrinterDevice, path.c_str(), &settings);
}

HDC MakeDC(const PrintSession& session) {
  const DEVMODE* dm = nullptr;
  if (session.devMode != 0 && GlobalSize(session.devMode) >= sizeof(DEVMODE)) {
    dm = static_cast<const DEVMODE*>(GlobalLock(session.devMode));
  }
  HDC dc = CreateDC(session.printer.driver.c_str(), session.printer.device.c_str(),
                    session.printer.port.c_str(), dm);
  if (dm != nullptr) GlobalUnlock(session.devMode);
  return dc;
}

BOOL Fail(DWORD error) {
  LastError() = error;
  return FALSE;
}

}  // namespace

}  // namespace win::commdlg

DWORD CommDlgExtendedError() { return win::commdlg::LastError(); }

BOOL PrintDlg(PRINTDLG* lppd) {
  using namespace win::commdlg;
  LastError() = 0;
  if (lppd == nullptr) return Fail(CDERR_INITIALIZATION);
  PrintCall call;
  PrintSession& session = call.session;
  session.pd = lppd;
  if (!ReadDefaultPrinter(session.printer)) return Fail(PDERR_NODEFAULTPRN);
  session.defaultUnknown = win::printers::DefaultPrinterUnknown();
  if (!PrinterDriverModule(session.printer.driver).loaded()) return Fail(PDERR_LOADDRVFAILURE);

  // Without a block of the caller's the driver's current settings are used.
  session.devMode = session.handedIn = lppd->hDevMode;
  if (session.devMode == 0) {
    const DWORD error = PrepareDevMode(lppd->hwndOwner, session.printer, session.devMode, nullptr);
    if (error != 0) return Fail(error);
  }

  BOOL confirmed = TRUE;
  if (lppd->Flags & PD_RETURNDEFAULT) {
    call.choice.flags = lppd->Flags & PD_COLLATE;
    call.choice.copies = lppd->nCopies >= 1 ? lppd->nCopies : 1;
  } else if (lppd->Flags & PD_PRINTSETUP) {
    confirmed = RunPrintSetup(lppd->hwndOwner, session) == IDOK;
    call.choice.flags = lppd->Flags & (PD_COLLATE | PD_SELECTION | PD_PAGENUMS);
    call.choice.copies = lppd->nCopies >= 1 ? lppd->nCopies : 1;
    call.choice.fromPage = lppd->nFromPage;
    call.choice.toPage = lppd->nToPage;
  } else {
    confirmed = DialogBoxIndirectParam(lppd->hInstance, &kTemplate, lppd->hwndOwner,
                                       MakeDlgProcInstance(PrintDlgProc, 0),
                                       PointerToLParam(&call)) == TRUE;
  }
  // The DC comes first: a printer that cannot make one fails the call.
  HDC dc = 0;
  DWORD error = 0;
  if (confirmed && (lppd->Flags & (PD_RETURNDC | PD_RETURNIC))) {
    dc = call.outputFile.empty() ? MakeDC(session) : MakeFileDC(session, call.outputFile);
    if (dc == 0) error = PDERR_CREATEICFAILURE;
  }
  // Confirmed, the block goes back as Print Setup left it, the caller's
  // own freed if a larger one replaced it. Otherwise the caller keeps its
  // block (updated in place when it was large enough) and any block made
  // meanwhile goes: a caller that gets FALSE takes no new block.
  if (!confirmed || error != 0) {
    if (session.devMode != session.handedIn) GlobalFree(session.devMode);
    lppd->hDevMode = session.handedIn;
    lppd->hDC = 0;
    return error != 0 ? Fail(error) : FALSE;
  }
  if (session.handedIn != 0 && session.devMode != session.handedIn) GlobalFree(session.handedIn);
  lppd->hDevMode = session.devMode;
  lppd->hDC = dc;

  constexpr DWORD kAnswered = PD_SELECTION | PD_PAGENUMS | PD_COLLATE | PD_PRINTTOFILE;
  lppd->Flags = (lppd->Flags & ~kAnswered) | call.choice.flags;
  lppd->nCopies = call.choice.copies;
  lppd->nFromPage = call.choice.fromPage;
  lppd->nToPage = call.choice.toPage;
  AnswerDevNames(*lppd, session);
  return TRUE;
}
