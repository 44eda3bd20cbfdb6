// Test-only printer drivers: "recorder.drv" keeps every drawing call that
// reaches one of its DCs (in device units) and the pages of each document;
// "olddrv.drv" has only the old DEVICEMODE entry point and "nodrv.drv"
// neither, for the two "PRINTER" messages; "sizeless.drv" reports no size
// for its settings. Each prints on a 300-dpi letter
// page (2550 x 3300 dots, 2400 x 3150 printable), or on the page a test
// sets in the recording for the DCs made after it.
#pragma once

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/gdi/printer_driver.h"
#include "win/windows.h"

namespace print_recorder {

struct Recording {
  std::vector<win::gdi::PrinterCall> calls;
  std::vector<std::string> documents;  // names of the documents committed
  int aborted = 0;                     // documents dropped
  int deviceModeCalls = 0;             // the old driver's set-up dialog
  std::string lastOutput;              // the PDF bytes of the last document
  // Run on the program's thread after each call is recorded.
  std::function<void(const win::gdi::PrinterCall&)> onCall;
  // The page of each DC made from now on.
  win::gdi::PrinterPage page;
};

inline Recording& Recorded() {
  static Recording recording;
  return recording;
}

class RecordingOutput : public win::gdi::PrintOutput {
 public:
  explicit RecordingOutput(std::string name) : name_(std::move(name)) {}
  bool Write(const unsigned char* data, size_t length, std::string&) override {
    bytes_.append(reinterpret_cast<const char*>(data), length);
    return true;
  }
  bool Commit(std::string&) override {
    Recorded().documents.push_back(name_);
    Recorded().lastOutput = bytes_;
    return true;
  }
  void Abort() override { Recorded().aborted++; }

 private:
  std::string name_, bytes_;
};

class RecordingDriver : public win::gdi::PrinterDriver {
 public:
  bool PageFor(LPCSTR, LPCSTR, const DEVMODE*, win::gdi::PrinterPage& page) override {
    page = Recorded().page;
    return true;
  }
  std::unique_ptr<win::gdi::PrintOutput> Open(LPCSTR, LPCSTR, LPCSTR docName, const DEVMODE*,
                                              std::string&) override {
    return std::make_unique<RecordingOutput>(docName != nullptr ? docName : "");
  }
  void Observe(const win::gdi::PrinterCall& call) override {
    Recorded().calls.push_back(call);
    if (Recorded().onCall) Recorded().onCall(call);
  }
};

inline win::gdi::PrinterDriver* TheDriver() {
  static RecordingDriver driver;
  return &driver;
}

inline int ExtDeviceMode(HWND, HINSTANCE, DEVMODE* out, LPCSTR device, LPCSTR, const DEVMODE* in,
                         LPCSTR, WORD mode) {
  if (mode == 0) return static_cast<int>(sizeof(DEVMODE));
  if ((mode & DM_OUT_BUFFER) != 0 && out != nullptr) {
    std::memset(out, 0, sizeof *out);
    std::snprintf(out->dmDeviceName, sizeof out->dmDeviceName, "%s", device);
    out->dmSpecVersion = DM_SPECVERSION;
    out->dmSize = sizeof *out;
    out->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    out->dmOrientation = DMORIENT_LANDSCAPE;
    out->dmPaperSize = DMPAPER_A4;
    if (in != nullptr && (mode & DM_IN_BUFFER) != 0) {
      if (in->dmFields & DM_ORIENTATION) out->dmOrientation = in->dmOrientation;
      if (in->dmFields & DM_PAPERSIZE) out->dmPaperSize = in->dmPaperSize;
    }
  }
  return IDOK;
}

inline void DeviceMode(HWND, HINSTANCE, LPCSTR, LPCSTR) { Recorded().deviceModeCalls++; }

// A driver that cannot say how large its settings are.
inline int SizelessExtDeviceMode(HWND, HINSTANCE, DEVMODE*, LPCSTR, LPCSTR, const DEVMODE*, LPCSTR,
                                 WORD) {
  return 0;
}

inline win::gdi::PrinterDriver* DriverProc() { return TheDriver(); }

// Registers the three drivers; call once the program runs (or before).
inline void RegisterRecordingDrivers() {
  static const BuiltinModuleExport full[] = {
      {"ExtDeviceMode", reinterpret_cast<MODULEPROC>(&ExtDeviceMode)},
      {"DeviceMode", reinterpret_cast<MODULEPROC>(&DeviceMode)},
      {"TessaryPrinterDriver", reinterpret_cast<MODULEPROC>(&DriverProc)},
  };
  static const BuiltinModuleExport old[] = {
      {"DeviceMode", reinterpret_cast<MODULEPROC>(&DeviceMode)},
      {"TessaryPrinterDriver", reinterpret_cast<MODULEPROC>(&DriverProc)},
  };
  static const BuiltinModuleExport none[] = {
      {"TessaryPrinterDriver", reinterpret_cast<MODULEPROC>(&DriverProc)},
  };
  static const BuiltinModuleExport sizeless[] = {
      {"ExtDeviceMode", reinterpret_cast<MODULEPROC>(&SizelessExtDeviceMode)},
      {"TessaryPrinterDriver", reinterpret_cast<MODULEPROC>(&DriverProc)},
  };
  RegisterBuiltinModule("recorder.drv", full, 3);
  RegisterBuiltinModule("sizeless.drv", sizeless, 2);
  RegisterBuiltinModule("olddrv.drv", old, 2);
  RegisterBuiltinModule("nodrv.drv", none, 1);
}

// The calls of one kind, in order.
inline std::vector<win::gdi::PrinterCall> CallsNamed(const std::string& name) {
  std::vector<win::gdi::PrinterCall> found;
  for (const auto& call : Recorded().calls)
    if (call.name == name) found.push_back(call);
  return found;
}

}  // namespace print_recorder
