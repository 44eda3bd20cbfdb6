// "tessycups.drv": the CUPS destinations as printers. A document goes to
// the server as one application/pdf job with its paper size, orientation
// and one copy (the program prints its copies itself); the job is done
// once the server has accepted it. Every wait for the server is bounded
// and lets the job's abort procedure run, so that a server that stops
// answering costs seconds, with the program painting and the cancel box
// working meanwhile.
#include <atomic>

#include "win/kernel/cp1252.h"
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

std::string Shown(const std::string& utf8) { return kernel::Utf8ToCp1252(utf8); }

// A message box does not break a word, and a queue name may have 127
// characters: in messages a name longer than a line of the box holds on a
// 640-pixel screen is cut, with "...". Print Setup lists it whole.
constexpr size_t kLongestNameInMessages = 40;

std::string NameInMessages(const std::string& utf8) {
  std::string name = Shown(utf8);
  if (name.size() > kLongestNameInMessages)
    name = name.substr(0, kLongestNameInMessages - 3) + "...";
  return name;
}

bool Refusal(ipp_t* answer) {
  return Cups()->ippGetStatusCode(answer) > IPP_STATUS_OK_EVENTS_COMPLETE;
}

class CupsOutput : public gdi::PrintOutput {
 public:
  ~CupsOutput() override { Abort(); }

  // Creates the job and opens its document. On failure error says why,
  // empty when the user cancelled.
  bool Start(const std::string& destination, const std::string& title,
             const DeviceSettings& settings, const gdi::KeepWaiting& keepWaiting,
             std::string& error) {
    destination_ = destination;
    const CupsFunctions* cups = Cups();
    if (!cups) {
      error = "The printer \"" + NameInMessages(destination_) +
              "\" cannot be reached: the printing system's library " + Shown(CupsLibraryName()) +
              " is missing.";
      return false;
    }
    CupsLink::State state;
    link_ = CupsLink::Connect(keepWaiting, state);
    if (!link_) return Failed(state, Unreachable(), Unreachable(), error);

    IppPtr create = NewQueueRequest(IPP_OP_CREATE_JOB, destination_, resource_);
    cups->ippAddString(create.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                       title.c_str());
    const PaperSize* paper = FindPaper(settings.paperSize);
    cups->ippAddString(create.get(), IPP_TAG_JOB, IPP_TAG_KEYWORD, "media", nullptr,
                       paper ? paper->media : "na_letter_8.5x11in");
    cups->ippAddInteger(
        create.get(), IPP_TAG_JOB, IPP_TAG_ENUM, "orientation-requested",
        settings.orientation == DMORIENT_LANDSCAPE ? IPP_ORIENT_LANDSCAPE : IPP_ORIENT_PORTRAIT);
    cups->ippAddInteger(create.get(), IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", 1);
    IppPtr created = link_->Ask(create.release(), resource_);
    if (!created) return Failed(link_->state(), Refused(), Unreachable(), error);
    ipp_attribute_t* id = Refusal(created.get())
                              ? nullptr
                              : cups->ippFindAttribute(created.get(), "job-id", IPP_TAG_INTEGER);
    if (!id) return Failed(CupsLink::State::Answering, Refused(), Unreachable(), error);
    job_ = cups->ippGetInteger(id, 0);

    IppPtr send = NewQueueRequest(IPP_OP_SEND_DOCUMENT, destination_, resource_);
    cups->ippAddInteger(send.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_);
    cups->ippAddString(send.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                       CUPS_FORMAT_PDF);
    cups->ippAddBoolean(send.get(), IPP_TAG_OPERATION, "last-document", 1);
    NoSigpipe guard;
    link_->StartWait();
    if (cups->cupsSendRequest(link_->http(), send.get(), resource_.c_str(), CUPS_LENGTH_VARIABLE) !=
        HTTP_STATUS_CONTINUE) {
      return Failed(link_->state(), Refused(), Unreachable(), error);
    }
    return true;
  }

  bool Write(const unsigned char* data, size_t length, std::string& error) override {
    if (!link_) return false;
    NoSigpipe guard;
    link_->StartWait();
    if (Cups()->cupsWriteRequestData(link_->http(), reinterpret_cast<const char*>(data), length) !=
        HTTP_STATUS_CONTINUE) {
      return Failed(link_->state(), Stopped(), Silent(), error);
    }
    return true;
  }

  bool Commit(std::string& error) override {
    if (!link_) return false;
    NoSigpipe guard;
    link_->StartWait();
    IppPtr answer(Cups()->cupsGetResponse(link_->http(), resource_.c_str()));
    if (!answer || link_->state() != CupsLink::State::Answering) {
      return Failed(link_->state(), Stopped(), Silent(), error);
    }
    if (Refusal(answer.get())) {
      return Failed(CupsLink::State::Answering, Refused(), Silent(), error);
    }
    link_.reset();
    job_ = 0;
    return true;
  }

  // The upload is cut off and the job, if it exists, cancelled on a fresh
  // connection (the first is in the middle of a request). A server that
  // has stopped answering is not asked again: it would not answer the
  // cancel either, and a job it never got a document for is not printed.
  void Abort() override {
    if (job_ == 0 && !link_) return;
    const bool answering = !link_ || link_->state() != CupsLink::State::NoAnswer;
    link_.reset();
    if (job_ != 0 && answering) {
      CupsLink::State state;
      if (std::unique_ptr<CupsLink> link = CupsLink::Connect(nullptr, state)) {
        std::string resource;
        IppPtr cancel = NewQueueRequest(IPP_OP_CANCEL_JOB, destination_, resource);
        Cups()->ippAddInteger(cancel.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_);
        link->Ask(cancel.release(), resource);
      }
    }
    job_ = 0;
  }

 private:
  // The message for a failure: none when the user cancelled, the server's
  // silence when it did not answer in time, else the reason it gave.
  bool Failed(CupsLink::State state, const std::string& whenAnswering,
              const std::string& whenSilent, std::string& error) {
    switch (state) {
      case CupsLink::State::Cancelled:
        error.clear();
        break;
      case CupsLink::State::NoAnswer:
        error = whenSilent;
        break;
      case CupsLink::State::Answering:
        error = whenAnswering;
        break;
    }
    Abort();
    return false;
  }
  std::string Printer() const { return "The printer \"" + NameInMessages(destination_) + "\" "; }
  std::string Unreachable() const {
    return Printer() + "cannot be reached: the print server does not answer.";
  }
  std::string Refused() const {
    return Printer() + "did not accept the job: " + Shown(LastCupsError()) + ".";
  }
  std::string Stopped(const std::string& why) const {
    return Printer() + "stopped answering while the document was sent: " + why + ".";
  }
  std::string Stopped() const { return Stopped(Shown(LastCupsError())); }
  std::string Silent() const { return Stopped("the print server does not answer"); }

  std::string destination_;
  std::string resource_;
  std::unique_ptr<CupsLink> link_;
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
    return OpenWaiting(device, port, docName, settings, nullptr, error);
  }

  std::unique_ptr<gdi::PrintOutput> OpenWaiting(LPCSTR device, LPCSTR port, LPCSTR docName,
                                                const DEVMODE* settings,
                                                const gdi::KeepWaiting& keepWaiting,
                                                std::string& error) override {
    const DeviceSettings merged =
        Merge(CurrentSettings(device ? device : "", port ? port : ""), settings);
    auto output = std::make_unique<CupsOutput>();
    if (!output->Start(kernel::Cp1252ToUtf8(device ? device : ""),
                       kernel::Cp1252ToUtf8(docName ? docName : ""), merged, keepWaiting, error)) {
      if (!error.empty()) ShowPrintMessage(error);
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

namespace {
// Whether the last question for the default went unanswered; written and
// read by the program's thread, which asks for the default printer.
std::atomic<bool> defaultUnanswered{false};
}  // namespace

std::string CupsDefaultPrinter() {
  const DestinationsAnswer answer = AskDestinations();
  defaultUnanswered = answer.from == DestinationsAnswer::From::NoAnswer;
  for (const CupsDestination& dest : answer.destinations) {
    if (dest.isDefault) return Shown(dest.name) + ",tessycups,CUPS:";
  }
  return "";
}

bool DefaultPrinterUnanswered() { return defaultUnanswered; }

}  // namespace win::printers
