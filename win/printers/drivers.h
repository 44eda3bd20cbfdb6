// The built-in driver modules, each registered under its file name.
#pragma once

#include <string>

namespace win::printers {

void RegisterPdfDriver();   // tessypdf.drv and tessyfile.drv
void RegisterCupsDriver();  // tessycups.drv

// The CUPS default destination as a profile "device=" string, or empty
// when no server answers in time or it has none.
std::string CupsDefaultPrinter();
// True when the last CupsDefaultPrinter found no answer in time.
bool DefaultPrinterUnanswered();

}  // namespace win::printers
