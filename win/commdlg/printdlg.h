// The Print and Print Setup dialogs: their control ids and captions (for
// tests that drive them) and the pieces the two dialogs share.
#pragma once

#include <string>
#include <vector>

#include "win/commdlg/commdlg.h"
#include "win/gdi/gdi.h"
#include "win/printers/printers.h"

namespace win::commdlg {

inline constexpr const char* kPrintCaption = "Print";
inline constexpr const char* kPrintSetupCaption = "Print Setup";
inline constexpr const char* kPrintToFileCaption = "Print To File";
// Print to File writes through the PDF file printer's module for a file the
// user chose: the file dialog asked before one that is there is replaced.
inline constexpr const char* kFilePrinterDriver = "tessyfile";
inline constexpr const char* kFilePrinterDevice = "PDF";
inline constexpr const char* kCopiesMessage = "Copies must be a number from 1 to 999.";
inline constexpr int kMaxCopies = 999;

// Control ids of the Print dialog.
enum : int {
  kPrinterLineId = 1088,  // static: which printer, on which port
  kPrintRangeBoxId = 1072,
  kAllPagesId = 1056,
  kSelectionId = 1057,
  kPageNumbersId = 1058,
  kFromLabelId = 1089,
  kFromPageId = 1152,
  kToLabelId = 1090,
  kToPageId = 1153,
  kQualityLabelId = 1091,
  kQualityListId = 1136,
  kCopiesLabelId = 1092,
  kCopiesId = 1154,
  kPrintToFileId = 1040,
  kCollateId = 1041,
  kSetupButtonId = 1024,
  kPrinterNoteId = 1096,  // static: shown when the default printer is not known
};

// Shown under the printer line when the print server did not answer.
inline constexpr const char* kDefaultUnknownNote =
    "The print server does not answer: its default printer is not known.";

// Control ids of the Print Setup dialog.
enum : int {
  kPrinterBoxId = 1073,
  kDefaultPrinterId = 1060,
  kDefaultPrinterNameId = 1093,  // static: "(currently ...)"
  kSpecificPrinterId = 1061,
  kPrinterListId = 1137,
  kOrientationBoxId = 1074,
  kPageIconId = 1094,
  kPortraitId = 1062,
  kLandscapeId = 1063,
  kPaperBoxId = 1075,
  kPaperSizeLabelId = 1095,
  kPaperSizeListId = 1138,
  kOptionsButtonId = 1025,
};

// A printer as the user reads it: "PDF on PDF:".
std::string DescribePrinter(const win::printers::PrinterName& printer);

// Sets a static's text, cut with "..." at its end when it is wider than the
// control (a long printer name).
void SetFittedText(HWND control, std::string text);

// The profile's [windows] device= line cut into its three parts (the device
// ends at the first comma, the driver at the next comma or blank, the port
// is the rest of the line). False when a part is missing or the line is too
// long to be read whole.
bool ReadDefaultPrinter(win::printers::PrinterName& printer);

// The paper sizes offered, in the order of the size list.
struct PaperChoice {
  int16_t code;      // DMPAPER_*
  const char* name;  // as the list shows it
};
const std::vector<PaperChoice>& PaperChoices();

// Orientation and paper as a device-mode block holds them.
struct PageSettings {
  int16_t orientation = DMORIENT_PORTRAIT;
  int16_t paperSize = DMPAPER_LETTER;
};
// The settings of a device-mode block; portrait letter for fields it lacks.
PageSettings SettingsOf(HGLOBAL devMode);

// A printer driver module, loaded for as long as this lives.
class PrinterDriverModule {
 public:
  explicit PrinterDriverModule(const std::string& driver);
  ~PrinterDriverModule();
  PrinterDriverModule(const PrinterDriverModule&) = delete;
  PrinterDriverModule& operator=(const PrinterDriverModule&) = delete;

  bool loaded() const { return module_ != 0; }
  HINSTANCE module() const { return module_; }
  // Null when the driver has no ExtDeviceMode.
  EXTDEVICEMODEPROC extDeviceMode() const { return extDeviceMode_; }

 private:
  HINSTANCE module_ = 0;
  EXTDEVICEMODEPROC extDeviceMode_ = nullptr;
};

// Sets the orientation and paper of a device-mode record (nothing when
// wanted is null).
void ApplySettings(std::vector<unsigned char>& record, const PageSettings* wanted);

// The device-mode record to hand a driver as its input: the block's own
// bytes when it belongs to this device, else a fresh record naming the
// device; with the settings asked for, when there are any.
std::vector<unsigned char> DriverInput(HGLOBAL devMode, const win::printers::PrinterName& printer,
                                       const PageSettings* wanted);

// Makes devMode hold the printer's settings merged with `wanted` (null:
// the driver's current settings, or the block's when it belongs to the
// printer), through the driver's ExtDeviceMode with DM_IN_BUFFER |
// DM_OUT_BUFFER and no dialog. `input`, when given, is the record handed to
// the driver instead (what its own dialog gave back). A new block is made
// when there is none or it is too small; the old one is then left to the
// caller to free. Returns 0 or a PDERR_* code. A driver without
// ExtDeviceMode leaves the block as it is.
DWORD PrepareDevMode(HWND owner, const win::printers::PrinterName& printer, HGLOBAL& devMode,
                     const PageSettings* wanted, const std::vector<unsigned char>* input = nullptr);

// What one PrintDlg call works on while its dialogs run.
struct PrintSession {
  PRINTDLG* pd = nullptr;
  win::printers::PrinterName printer;  // the printer the dialog prints to
  bool printerIsDefault = true;        // it is the profile's default
  // The profile names no printer and the print server did not say which
  // is its default: the printer stands in for one nobody knows.
  bool defaultUnknown = false;
  HGLOBAL devMode = 0;   // the block handed back in pd
  HGLOBAL handedIn = 0;  // the caller's block: freed only once OK replaced it
};

// Runs Print Setup over the session; IDOK when the user confirmed it (the
// printer, the profile's default and the block are updated then).
int RunPrintSetup(HWND owner, PrintSession& session);

}  // namespace win::commdlg
