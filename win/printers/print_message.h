// The messages a printer driver shows when a job cannot go on.
#pragma once

#include <memory>
#include <string>

#include "win/gdi/printer_driver.h"

namespace win::printers {

// A message box with the caption "Print" over the active window (the
// cancel box while a job runs). The program's own failure message follows.
void ShowPrintMessage(const std::string& text);

// The output, telling the user of a failed write or commit as it happens.
std::unique_ptr<gdi::PrintOutput> ReportingFailures(std::unique_ptr<gdi::PrintOutput> output);

}  // namespace win::printers
