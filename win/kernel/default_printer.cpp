// The printer used when win.ini names none.
#include "win/kernel/profile.h"

namespace win::kernel {

// The built-in PDF printer: device "PDF" through the driver module
// tessypdf.drv on port "PDF:". A real printer system's default destination
// would be asked here first.
std::string DefaultPrinterDevice() { return "PDF,tessypdf,PDF:"; }

}  // namespace win::kernel
