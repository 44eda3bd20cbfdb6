// The printers this machine offers: the CUPS destinations and the built-in
// PDF file printer, as the driver modules "tessycups.drv" and
// "tessypdf.drv". This layer sits above user/ and gdi/ (the drivers' own
// set-up dialog is a dialog) and below commdlg/.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace win::printers {

// One printer as a profile "device=" string names it: "device,driver,port".
struct PrinterName {
  std::string device;  // "PDF", or a CUPS destination's name
  std::string driver;  // "tessypdf" or "tessycups" (the module is driver + ".drv")
  std::string port;    // "PDF:", an absolute output path, or "CUPS:"
  bool operator==(const PrinterName&) const = default;
};

// The longest profile "device=" line, in bytes: the program reads it into
// 256, and a read that fills the buffer cannot tell a whole line from a cut
// one. A printer whose line would be longer is neither offered nor stored.
inline constexpr size_t kMaxPrinterLine = 254;

// The "device,driver,port" line of a printer.
std::string PrinterLine(const PrinterName& printer);

// Registers the built-in driver modules; safe to call more than once.
void RegisterPrinterDrivers();

// Every printer offered for choice: the CUPS destinations (the server's
// default first) and then the PDF file printer. Asking CUPS has a bounded
// wait; with no server only the PDF file printer is listed, and
// serverSilent (when given) tells whether a server was there to ask but
// did not answer in time.
std::vector<PrinterName> InstalledPrinters(bool* serverSilent = nullptr);

// True when the profile names no printer and the print server, asked for
// its default the last time the default printer was read, did not answer
// in time: the PDF printer then stands in for a default nobody knows.
bool DefaultPrinterUnknown();

// Writes the choice as the profile's [windows] device= line. False when the
// line would be too long to be read back whole or the profile cannot be
// written.
bool SetDefaultPrinter(const PrinterName& printer);

// The driver's own set-up dialog (orientation radio buttons, paper size
// list, OK and Cancel), shown by ExtDeviceMode with DM_IN_PROMPT and by
// DeviceMode. Returns IDOK or IDCANCEL; on IDOK the two values are changed.
int DriverSetupDialog(HWND owner, LPCSTR device, int16_t& orientation, int16_t& paperSize);

}  // namespace win::printers
