// The printer used when win.ini names none.
#include <atomic>

#include "win/kernel/profile.h"

namespace win::kernel {

namespace {

// Set once, when the printers layer registers its drivers.
std::atomic<DefaultPrinterProvider> provider{nullptr};

}  // namespace

void SetDefaultPrinterProvider(DefaultPrinterProvider p) { provider.store(p); }

// The built-in PDF printer is the last resort: device "PDF" through the
// driver module tessypdf.drv on port "PDF:".
std::string DefaultPrinterDevice() {
  if (DefaultPrinterProvider p = provider.load()) {
    std::string found = p();
    if (!found.empty()) return found;
  }
  return "PDF,tessypdf,PDF:";
}

}  // namespace win::kernel
