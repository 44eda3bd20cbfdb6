// "tessycups.drv": the CUPS destinations as printers. A document goes to
// the server as one application/pdf job with its paper size, orientation
// and one copy (the program prints its copies itself); the job is done
// once the server has accepted it.
#include "win/gdi/cp1252.h"
#include "win/kernel/kernel.h"
#include "win/printers/cups_connection.h"
#include "win/printers/cups_library.h"
#include "win/printers/device_mode.h"
#include "win/printers/drivers.h"
#include "win/printers/paper.h"
#include "win/printers/print_message.h"

namespace win::printers {

namespace {

constexpr int16_t kCupsDriverVersion = 0x0100;

std::string Shown(const std::string& utf8) { return gdi::Utf8ToCp1252(utf8); }

// Only asked after a call that needed the library.
std::string LastCupsError() {
  const char* text = Cups()->cupsLastErrorString();
  return text && *text ? text : "no reason given";
}

class CupsOutput : public gdi::PrintOutput {
 public:
  ~CupsOutput() override { Abort(); }

  bool Start(const std::string& destination, const std::string& title,
             const DeviceSettings& settings, std::string& error) {
    destination_ = destination;
    const CupsFunctions* cups = Cups();
    if (!cups) {
      error = "The printer \"" + Shown(destination_) +
              "\" cannot be reached: the printing system's library " + Shown(CupsLibraryName()) +
              " is missing.";
      return false;
    }
    http_ = ConnectToCups();
    if (!http_) {
      error = "The printer \"" + Shown(destination_) +
              "\" cannot be reached: the print server does not answer.";
      return false;
    }
    NoSigpipe guard;
    const PaperSize* paper = FindPaper(settings.paperSize);
    cups_option_t* options = nullptr;
    int count = 0;
    count =
        cups->cupsAddOption("media", paper ? paper->media : "na_letter_8.5x11in", count, &options);
    count = cups->cupsAddOption("orientation-requested",
                                settings.orientation == DMORIENT_LANDSCAPE ? "4" : "3", count,
                                &options);
    count = cups->cupsAddOption("copies", "1", count, &options);
    job_ = cups->cupsCreateJob(http_.get(), destination_.c_str(), title.c_str(), count, options);
    cups->cupsFreeOptions(count, options);
    if (job_ == 0) {
      error = Refused();
      http_.reset();
      return false;
    }
    if (cups->cupsStartDocument(http_.get(), destination_.c_str(), job_, title.c_str(),
                                CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
      error = Refused();
      Abort();
      return false;
    }
    return true;
  }

  bool Write(const unsigned char* data, size_t length, std::string& error) override {
    if (!http_) return false;
    const CupsFunctions* cups = Cups();
    NoSigpipe guard;
    if (cups->cupsWriteRequestData(http_.get(), reinterpret_cast<const char*>(data), length) !=
        HTTP_STATUS_CONTINUE) {
      error = "The printer \"" + Shown(destination_) +
              "\" stopped answering while the document was sent: " + Shown(LastCupsError()) + ".";
      Abort();
      return false;
    }
    return true;
  }

  bool Commit(std::string& error) override {
    if (!http_) return false;
    const CupsFunctions* cups = Cups();
    NoSigpipe guard;
    const ipp_status_t status = cups->cupsFinishDocument(http_.get(), destination_.c_str());
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
      error = Refused();
      Abort();
      return false;
    }
    http_.reset();
    job_ = 0;
    return true;
  }

  // The upload is cut off and the job, if it exists, cancelled on a fresh
  // connection (the first is in the middle of a request).
  void Abort() override {
    if (job_ == 0 && !http_) return;
    NoSigpipe guard;
    http_.reset();
    if (job_ != 0) {
      if (HttpPtr http = ConnectToCups()) {
        Cups()->cupsCancelJob2(http.get(), destination_.c_str(), job_, 0);
      }
    }
    job_ = 0;
  }

 private:
  std::string Refused() const {
    return "The printer \"" + Shown(destination_) +
           "\" did not accept the job: " + Shown(LastCupsError()) + ".";
  }

  std::string destination_;
  HttpPtr http_;
  int job_ = 0;
};

class CupsDriver : public gdi::PrinterDriver {
 public:
  // The page comes from the settings alone: making a DC (to measure or to
  // list fonts) never waits for the server.
  bool PageFor(LPCSTR device, LPCSTR port, const DEVMODE* settings,
               gdi::PrinterPage& page) override {
    if (!device || !*device) return false;
    page = PageOf(Merge(CurrentSettings(device, port ? port : ""), settings));
    return true;
  }

  std::unique_ptr<gdi::PrintOutput> Open(LPCSTR device, LPCSTR port, LPCSTR docName,
                                         const DEVMODE* settings, std::string& error) override {
    const DeviceSettings merged =
        Merge(CurrentSettings(device ? device : "", port ? port : ""), settings);
    auto output = std::make_unique<CupsOutput>();
    if (!output->Start(gdi::Cp1252ToUtf8(device ? device : ""),
                       gdi::Cp1252ToUtf8(docName ? docName : ""), merged, error)) {
      ShowPrintMessage(error);
      return nullptr;
    }
    return ReportingFailures(std::move(output));
  }
};

gdi::PrinterDriver* Driver() {
  static CupsDriver driver;
  return &driver;
}

int ExtDeviceMode(HWND hwnd, HINSTANCE, DEVMODE* output, LPCSTR device, LPCSTR port,
                  const DEVMODE* input, LPCSTR, WORD mode) {
  return ExtDeviceModeFor(kCupsDriverVersion, hwnd, output, device, port, input, mode);
}

void DeviceMode(HWND hwnd, HINSTANCE, LPCSTR device, LPCSTR port) {
  DeviceModeFor(hwnd, device, port);
}

}  // namespace

void RegisterCupsDriver() {
  static const BuiltinModuleExport kExports[] = {
      {"ExtDeviceMode", reinterpret_cast<MODULEPROC>(&ExtDeviceMode)},
      {"DeviceMode", reinterpret_cast<MODULEPROC>(&DeviceMode)},
      {"TessaryPrinterDriver", reinterpret_cast<MODULEPROC>(&Driver)},
  };
  RegisterBuiltinModule("tessycups.drv", kExports, static_cast<int>(std::size(kExports)));
}

std::string CupsDefaultPrinter() {
  for (const CupsDestination& dest : CupsDestinations()) {
    if (dest.isDefault) return Shown(dest.name) + ",tessycups,CUPS:";
  }
  return "";
}

}  // namespace win::printers
