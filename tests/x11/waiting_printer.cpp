// The program with one more printer, "tessywait.drv", for print.sh: a PDF
// printer whose port is a file path and that holds the job at its first
// page until the job is cancelled, so that the test, not the speed of the
// build, decides when the cancel box is pressed. It tells the test by files
// beside the port: "<port>.waiting" once it holds the job, "<port>.cancelled"
// once the cancel reached it. The job is never let through: after a minute
// it fails with a message.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/app.h"
#include "res/res.h"
#include "win/gdi/printer_driver.h"
#include "win/kernel/cp1252.h"
#include "win/printers/device_mode.h"
#include "win/printers/paper.h"
#include "win/printers/pdf_file_output.h"
#include "win/windows.h"

namespace {

constexpr auto kLongestHold = std::chrono::seconds(60);

void Touch(const std::string& path) { std::ofstream(path) << "\n"; }

class HeldOutput : public win::gdi::PrintOutput {
 public:
  HeldOutput(std::unique_ptr<win::gdi::PrintOutput> inner, std::string port,
             win::gdi::KeepWaiting keepWaiting)
      : inner_(std::move(inner)), port_(std::move(port)), keepWaiting_(std::move(keepWaiting)) {}

  bool Write(const unsigned char* data, size_t length, std::string& error) override {
    if (!held_) {
      held_ = true;
      Touch(port_ + ".waiting");
      const auto until = std::chrono::steady_clock::now() + kLongestHold;
      while (!keepWaiting_ || keepWaiting_()) {
        if (std::chrono::steady_clock::now() >= until) {
          error = "The waiting printer was never cancelled.";
          return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      Touch(port_ + ".cancelled");
      error.clear();  // the user's own cancel: no message
      return false;
    }
    return inner_->Write(data, length, error);
  }
  bool Commit(std::string& error) override { return inner_->Commit(error); }
  void Abort() override { inner_->Abort(); }

 private:
  std::unique_ptr<win::gdi::PrintOutput> inner_;
  std::string port_;
  win::gdi::KeepWaiting keepWaiting_;
  bool held_ = false;
};

class WaitingDriver : public win::gdi::PrinterDriver {
 public:
  bool PageFor(LPCSTR device, LPCSTR port, const DEVMODE* settings,
               win::gdi::PrinterPage& page) override {
    if (!port || port[0] != '/') return false;
    page = win::printers::PageOf(
        win::printers::Merge(win::printers::CurrentSettings(device ? device : "", port), settings));
    return true;
  }
  std::unique_ptr<win::gdi::PrintOutput> Open(LPCSTR device, LPCSTR port, LPCSTR docName,
                                              const DEVMODE* settings,
                                              std::string& error) override {
    return OpenWaiting(device, port, docName, settings, nullptr, error);
  }
  std::unique_ptr<win::gdi::PrintOutput> OpenWaiting(LPCSTR, LPCSTR port, LPCSTR, const DEVMODE*,
                                                     const win::gdi::KeepWaiting& keepWaiting,
                                                     std::string& error) override {
    const std::string path = win::kernel::Cp1252ToUtf8(port ? port : "");
    auto inner = win::printers::OpenPdfAt(path, win::printers::ExistingFile::Kept, error);
    if (!inner) return nullptr;
    return std::make_unique<HeldOutput>(std::move(inner), path, keepWaiting);
  }
};

win::gdi::PrinterDriver* Driver() {
  static WaitingDriver driver;
  return &driver;
}

int ExtDeviceMode(HWND hwnd, HINSTANCE, DEVMODE* output, LPCSTR device, LPCSTR port,
                  const DEVMODE* input, LPCSTR, WORD mode) {
  return win::printers::ExtDeviceModeFor(0x0100, hwnd, output, device, port, input, mode);
}

void DeviceMode(HWND hwnd, HINSTANCE, LPCSTR device, LPCSTR port) {
  win::printers::DeviceModeFor(hwnd, device, port);
}

}  // namespace

int main() {
  char reason[256] = "";
  if (!UseX11Host(reason, sizeof reason)) {
    std::fprintf(stderr, "tessary_waiting_printer: %s\n", reason);
    return 1;
  }
  static const BuiltinModuleExport exports[] = {
      {"ExtDeviceMode", reinterpret_cast<MODULEPROC>(&ExtDeviceMode)},
      {"DeviceMode", reinterpret_cast<MODULEPROC>(&DeviceMode)},
      {"TessaryPrinterDriver", reinterpret_cast<MODULEPROC>(&Driver)},
  };
  RegisterBuiltinModule("tessywait.drv", exports, 3);
  RegisterTessaryResources();
  return WINMAIN(GetProgramInstance(), 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
}
