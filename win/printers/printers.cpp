// The printers list and the default printer.
#include "win/printers/printers.h"

#include "win/kernel/cp1252.h"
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

std::string PrinterLine(const PrinterName& printer) {
  return printer.device + "," + printer.driver + "," + printer.port;
}

std::vector<PrinterName> InstalledPrinters(bool* serverSilent) {
  std::vector<PrinterName> printers;
  const DestinationsAnswer answer = AskDestinations();
  if (serverSilent != nullptr) *serverSilent = answer.from == DestinationsAnswer::From::NoAnswer;
  for (const CupsDestination& dest : answer.destinations) {
    PrinterName printer{kernel::Utf8ToCp1252(dest.name), "tessycups", "CUPS:"};
    if (PrinterLine(printer).size() <= kMaxPrinterLine) printers.push_back(printer);
  }
  printers.push_back({"PDF", "tessypdf", "PDF:"});
  return printers;
}

bool DefaultPrinterUnknown() {
  const kernel::IniFile ini = kernel::LoadProfile(false);
  const std::string* line = ini.value("windows", "device");
  return (line == nullptr || line->empty()) && DefaultPrinterUnanswered();
}

bool SetDefaultPrinter(const PrinterName& printer) {
  if (printer.device.empty() || printer.driver.empty() || printer.port.empty()) return false;
  const std::string line = PrinterLine(printer);
  if (line.size() > kMaxPrinterLine) return false;
  return kernel::WriteProfileEntry("windows", "device", line.c_str());
}

}  // namespace win::printers
