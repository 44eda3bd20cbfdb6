// The default printer, the paper set-up and Print dialog of a job, the
// cancel box and the abort procedure that keeps messages flowing while a
// job spools.
#include <cstdio>
#include <cstring>

#include "print/print.h"
#include "state/crosswrd.h"

namespace {

// The default printer: the profile's "device" line of section "windows",
// cut in place into device name, driver name and port. It holds the whole
// line: a CUPS queue name may have 127 characters, and a port a long path.
char szPrinter[256] = "";
char* szDevice = nullptr;
char* szDriver = nullptr;
char* szOutput = nullptr;
char szDriverFile[16] = "";
FARPROC lpfnAbortProc = NULLPROC, lpfnPrintDlgProc = NULLPROC;

// Cuts the part of szPrinter that starts at *at and ends at one of the
// stop characters (or the string's end); null when the part is empty.
char* CutPart(char** at, const char* stops) {
  char* start = *at;
  if (start == nullptr) return nullptr;
  char* end = start + std::strcspn(start, stops);
  if (*end != '\0') {
    *end = '\0';
    *at = end + 1;
  } else {
    *at = nullptr;
  }
  return end == start ? nullptr : start;
}

// Reads the profile's "device" line of section "windows" into szPrinter
// and points szDevice, szDriver and szOutput at its three parts. The port
// is the rest of the line: a file name may hold blanks and commas. FALSE
// when one of the parts is missing, or when the line is too long for
// szPrinter to hold whole (a port cut short would name another file).
BOOL ReadDefaultPrinter() {
  const int length =
      GetProfileString("windows", "device", ",,,", szPrinter, static_cast<int>(sizeof szPrinter));
  szDevice = szDriver = szOutput = nullptr;
  if (length >= static_cast<int>(sizeof szPrinter) - 1) return FALSE;
  char* at = szPrinter;
  szDevice = CutPart(&at, ",");
  const bool driverEndsAtBlank = at != nullptr && at[std::strcspn(at, ", ")] == ' ';
  szDriver = CutPart(&at, ", ");
  // After a driver name ended by a blank, the port begins past the comma.
  if (driverEndsAtBlank && at != nullptr) {
    at = std::strchr(at, ',');
    if (at != nullptr) at++;
  }
  szOutput = CutPart(&at, "");
  return szDevice != nullptr && szDriver != nullptr && szOutput != nullptr;
}

}  // namespace

HDC GetPrinterDC() {
  if (!ReadDefaultPrinter()) return 0;
  return CreateDC(szDriver, szDevice, szOutput, nullptr);
}

HDC PaperSetUp(HWND hwnd, int16_t orientation, int16_t papersize) {
  std::memset(&pd, 0, sizeof pd);
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = hwnd;
  pd.Flags = PD_NOPAGENUMS | PD_COLLATE | PD_RETURNDC | PD_HIDEPRINTTOFILE;
  pd.nCopies = 1;

  if (dmAlloc != 0) {
    GlobalFree(dmAlloc);
    dmAlloc = 0;
  }
  if (!ReadDefaultPrinter()) return 0;
  std::snprintf(szDriverFile, sizeof szDriverFile, "%s.drv", szDriver);
  const HINSTANCE library = LoadLibrary(szDriverFile);
  if (library < 32) return 0;

  if (MODULEPROC ext = GetProcAddress(library, "EXTDEVICEMODE")) {
    const EXTDEVICEMODEPROC extDeviceMode = reinterpret_cast<EXTDEVICEMODEPROC>(ext);
    const int size = extDeviceMode(hwnd, library, nullptr, szDevice, szOutput, nullptr, nullptr, 0);
    // A driver that cannot say how big its settings are, or memory that
    // cannot be had, ends the set-up as a failed print.
    if (size < static_cast<int>(sizeof(DEVMODE))) {
      FreeLibrary(library);
      return 0;
    }
    dmAlloc = GlobalAlloc(GHND, static_cast<DWORD>(size));
    DEVMODE* block = dmAlloc != 0 ? static_cast<DEVMODE*>(GlobalLock(dmAlloc)) : nullptr;
    if (block == nullptr) {
      if (dmAlloc != 0) GlobalFree(dmAlloc);
      dmAlloc = 0;
      FreeLibrary(library);
      return 0;
    }
    DEVMODE wanted;
    std::memset(&wanted, 0, sizeof wanted);
    std::snprintf(wanted.dmDeviceName, sizeof wanted.dmDeviceName, "%s", szDevice);
    wanted.dmSpecVersion = DM_SPECVERSION;
    wanted.dmDriverVersion = 0;
    wanted.dmSize = sizeof wanted;
    wanted.dmDriverExtra = 0;
    wanted.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    wanted.dmOrientation = orientation;
    wanted.dmPaperSize = papersize;
    const int merged = extDeviceMode(hwnd, library, block, szDevice, szOutput, &wanted, nullptr,
                                     DM_IN_BUFFER | DM_OUT_BUFFER);
    GlobalUnlock(dmAlloc);
    FreeLibrary(library);
    if (merged < 0) return 0;
    pd.hDevMode = dmAlloc;
    if (!PrintDlg(&pd)) {
      // The dialog may have replaced the block it was handed.
      dmAlloc = pd.hDevMode;
      return 0;
    }
    dmAlloc = pd.hDevMode;
    return pd.hDC;
  }
  if (MODULEPROC old = GetProcAddress(library, "DEVICEMODE")) {
    MessageBox(hwnd,
               "Your Printer Driver does not support Windows 3.0\n"
               "The program can't set the paper size and orientation ('PORTRAIT').\n"
               "Please ensure proper settings in the dialog box\n"
               "presented after this message.",
               "PRINTER", MB_OK);
    reinterpret_cast<DEVICEMODEPROC>(old)(hwnd, library, szDevice, szOutput);
    const HDC dc = CreateDC(szDriver, szDevice, szOutput, nullptr);
    FreeLibrary(library);
    return dc;
  }
  FreeLibrary(library);
  MessageBox(hwnd,
             "Pre-Windows 2.x printer driver.\n"
             "The program can't set paper size & orientation for you.\n"
             "Orientation should be 'portrait' mode. Cancel job if unsure",
             "PRINTER", MB_OK);
  return GetPrinterDC();
}

void StartPtrDialogs(HWND hwnd, HDC dc) {
  EnableWindow(hwnd, FALSE);
  lpfnPrintDlgProc = MakeDlgProcInstance(PRINTDLGPROC, hInstance);
  hDlgPrint = CreateDialog(hInstance, "PrintDlgBox", hwnd, lpfnPrintDlgProc);
  lpfnAbortProc = MakeAbortProcInstance(ABORTPROC, hInstance);
  SetAbortProc(dc, lpfnAbortProc);
}

// Frees the two procedure instances of a job once it is over.
void EndPtrDialogs() {
  if (lpfnAbortProc != NULLPROC) FreeProcInstance(lpfnAbortProc);
  if (lpfnPrintDlgProc != NULLPROC) FreeProcInstance(lpfnPrintDlgProc);
  lpfnAbortProc = NULLPROC;
  lpfnPrintDlgProc = NULLPROC;
}

BOOL ABORTPROC(HDC /*hPrinterDC*/, int /*nCode*/) {
  MSG msg;
  while (bUserAbort == 0 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (hDlgPrint == 0 || !IsDialogMessage(hDlgPrint, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return bUserAbort == 0 ? TRUE : FALSE;
}

BOOL PRINTDLGPROC(HWND hDlg, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_GRAYED);
      return TRUE;
    case WM_COMMAND:
      bUserAbort = 1;
      EnableWindow(GetParent(hDlg), TRUE);  // the window the job runs from
      DestroyWindow(hDlg);
      hDlgPrint = 0;
      return TRUE;
  }
  return FALSE;
}
