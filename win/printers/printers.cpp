// The printers list and the default printer.
#include "win/printers/printers.h"

#include "win/gdi/cp1252.h"
#include "win/kernel/profile.h"
#include "win/printers/cups_connection.h"
#include "win/printers/drivers.h"

namespace win::printers {

void RegisterPrinterDrivers() {
  RegisterPdfDriver();
  RegisterCupsDriver();
  // A profile without a printer line gets the CUPS default when a server
  // answers; the question is asked only when the line is read.
  kernel::SetDefaultPrinterProvider(&CupsDefaultPrinter);
}

std::vector<PrinterName> InstalledPrinters() {
  std::vector<PrinterName> printers;
  for (const CupsDestination& dest : CupsDestinations()) {
    printers.push_back({gdi::Utf8ToCp1252(dest.name), "tessycups", "CUPS:"});
  }
  printers.push_back({"PDF", "tessypdf", "PDF:"});
  return printers;
}

bool SetDefaultPrinter(const PrinterName& printer) {
  if (printer.device.empty() || printer.driver.empty() || printer.port.empty()) return false;
  const std::string line = printer.device + "," + printer.driver + "," + printer.port;
  return kernel::WriteProfileEntry("windows", "device", line.c_str());
}

}  // namespace win::printers
