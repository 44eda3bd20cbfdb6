// "tessypdf.drv": the PDF file printer. Port "PDF:" writes
// "<document name>.pdf" into the documents folder; a port that is an
// absolute path writes that file. Neither replaces a file that is there:
// the next free numbered name is taken instead.
// "tessyfile.drv": the same printer for the file a user chose in the Print
// dialog's Print to File, and agreed to replace when it was there: its
// port is that file's absolute path.
#include "win/kernel/cp1252.h"
#include "win/kernel/ini.h"
#include "win/kernel/kernel.h"
#include "win/printers/device_mode.h"
#include "win/printers/documents_folder.h"
#include "win/printers/drivers.h"
#include "win/printers/paper.h"
#include "win/printers/pdf_file_output.h"
#include "win/printers/print_message.h"

namespace win::printers {

namespace {

constexpr int16_t kPdfDriverVersion = 0x0100;

bool IsPdfPort(LPCSTR port) { return port && kernel::EqualIgnoringCase(port, "PDF:"); }

class PdfDriver : public gdi::PrinterDriver {
 public:
  explicit PdfDriver(ExistingFile existing) : existing_(existing) {}

  bool PageFor(LPCSTR device, LPCSTR port, const DEVMODE* settings,
               gdi::PrinterPage& page) override {
    const bool pdfPort = IsPdfPort(port) && existing_ == ExistingFile::Kept;
    if (!pdfPort && !(port && port[0] == '/')) return false;
    page = PageOf(Merge(CurrentSettings(device ? device : "", port), settings));
    return true;
  }

  std::unique_ptr<gdi::PrintOutput> Open(LPCSTR, LPCSTR port, LPCSTR docName, const DEVMODE*,
                                         std::string& error) override {
    std::unique_ptr<gdi::PrintOutput> output =
        IsPdfPort(port) ? OpenNumberedPdf(DocumentsFolder(), docName ? docName : "", error)
                        : OpenPdfAt(kernel::Cp1252ToUtf8(port ? port : ""), existing_, error);
    if (!output) {
      ShowPrintMessage(error);
      return nullptr;
    }
    return ReportingFailures(std::move(output));
  }

 private:
  const ExistingFile existing_;
};

gdi::PrinterDriver* Driver() {
  static PdfDriver driver(ExistingFile::Kept);
  return &driver;
}

gdi::PrinterDriver* ChosenFileDriver() {
  static PdfDriver driver(ExistingFile::Replaced);
  return &driver;
}

int ExtDeviceMode(HWND hwnd, HINSTANCE, DEVMODE* output, LPCSTR device, LPCSTR port,
                  const DEVMODE* input, LPCSTR, WORD mode) {
  return ExtDeviceModeFor(kPdfDriverVersion, hwnd, output, device, port, input, mode);
}

void DeviceMode(HWND hwnd, HINSTANCE, LPCSTR device, LPCSTR port) {
  DeviceModeFor(hwnd, device, port);
}

}  // namespace

void RegisterPdfDriver() {
  static const BuiltinModuleExport kExports[] = {
      {"ExtDeviceMode", reinterpret_cast<MODULEPROC>(&ExtDeviceMode)},
      {"DeviceMode", reinterpret_cast<MODULEPROC>(&DeviceMode)},
      {"TessaryPrinterDriver", reinterpret_cast<MODULEPROC>(&Driver)},
  };
  RegisterBuiltinModule("tessypdf.drv", kExports, static_cast<int>(std::size(kExports)));
  static const BuiltinModuleExport kChosenFileExports[] = {
      {"ExtDeviceMode", reinterpret_cast<MODULEPROC>(&ExtDeviceMode)},
      {"DeviceMode", reinterpret_cast<MODULEPROC>(&DeviceMode)},
      {"TessaryPrinterDriver", reinterpret_cast<MODULEPROC>(&ChosenFileDriver)},
  };
  RegisterBuiltinModule("tessyfile.drv", kChosenFileExports,
                        static_cast<int>(std::size(kChosenFileExports)));
}

}  // namespace win::printers
