// What the Print dialogs ask of the profile and of a printer driver: the
// default printer, the driver module and its device-mode data.
#include <cstring>

#include "win/commdlg/printdlg.h"
#include "win/kernel/kernel.h"

namespace win::commdlg {

using win::printers::PrinterName;

namespace {

constexpr int kProfileLineSize = 256;

// A part of the device= line that ends at a comma or a blank.
std::string NextPart(const std::string& line, size_t& at) {
  size_t end = at;
  while (end < line.size() && line[end] != ',' && line[end] != ' ') ++end;
  std::string part = line.substr(at, end - at);
  at = end;
  // Skip to just past the comma that ends this part.
  while (at < line.size() && line[at] != ',') ++at;
  if (at < line.size()) ++at;
  return part;
}

}  // namespace

std::string DescribePrinter(const PrinterName& printer) {
  return printer.device + " on " + printer.port;
}

bool ReadDefaultPrinter(PrinterName& printer) {
  char line[kProfileLineSize] = {};
  GetProfileString("windows", "device", ",,,", line, sizeof line);
  const std::string text = line;
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  printer.device = text.substr(0, comma);
  size_t at = comma + 1;
  printer.driver = NextPart(text, at);
  printer.port = NextPart(text, at);
  return !printer.device.empty() && !printer.driver.empty() && !printer.port.empty();
}

const std::vector<PaperChoice>& PaperChoices() {
  static const std::vector<PaperChoice> choices = {
      {DMPAPER_LETTER, "Letter 8 1/2 x 11 in"},
      {DMPAPER_LEGAL, "Legal 8 1/2 x 14 in"},
      {DMPAPER_A4, "A4 210 x 297 mm"},
  };
  return choices;
}

PageSettings SettingsOf(HGLOBAL devMode) {
  PageSettings settings;
  if (devMode == 0 || GlobalSize(devMode) < sizeof(DEVMODE)) return settings;
  const auto* dm = static_cast<const DEVMODE*>(GlobalLock(devMode));
  if (dm == nullptr) return settings;
  if ((dm->dmFields & DM_ORIENTATION) &&
      (dm->dmOrientation == DMORIENT_PORTRAIT || dm->dmOrientation == DMORIENT_LANDSCAPE)) {
    settings.orientation = dm->dmOrientation;
  }
  if (dm->dmFields & DM_PAPERSIZE) settings.paperSize = dm->dmPaperSize;
  GlobalUnlock(devMode);
  return settings;
}

PrinterDriverModule::PrinterDriverModule(const std::string& driver) {
  const std::string file = driver + ".drv";
  HINSTANCE module = LoadLibrary(file.c_str());
  if (module < 32) return;
  module_ = module;
  extDeviceMode_ = reinterpret_cast<EXTDEVICEMODEPROC>(GetProcAddress(module_, "EXTDEVICEMODE"));
}

PrinterDriverModule::~PrinterDriverModule() {
  if (module_ != 0) FreeLibrary(module_);
}

void ApplySettings(std::vector<unsigned char>& record, const PageSettings* wanted) {
  if (wanted == nullptr || record.size() < sizeof(DEVMODE)) return;
  auto* dm = reinterpret_cast<DEVMODE*>(record.data());
  dm->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
  dm->dmOrientation = wanted->orientation;
  dm->dmPaperSize = wanted->paperSize;
}

std::vector<unsigned char> DriverInput(HGLOBAL devMode, const PrinterName& printer,
                                       const PageSettings* wanted) {
  std::vector<unsigned char> input;
  const DWORD size = devMode != 0 ? GlobalSize(devMode) : 0;
  if (size >= sizeof(DEVMODE)) {
    if (const auto* bytes = static_cast<const unsigned char*>(GlobalLock(devMode))) {
      const auto* dm = reinterpret_cast<const DEVMODE*>(bytes);
      if (strncmp(dm->dmDeviceName, printer.device.c_str(), CCHDEVICENAME - 1) == 0) {
        input.assign(bytes, bytes + size);
      }
      GlobalUnlock(devMode);
    }
  }
  if (input.empty()) {
    input.assign(sizeof(DEVMODE), 0);
    auto* dm = reinterpret_cast<DEVMODE*>(input.data());
    std::strncpy(dm->dmDeviceName, printer.device.c_str(), CCHDEVICENAME - 1);
    dm->dmSpecVersion = DM_SPECVERSION;
    dm->dmSize = sizeof(DEVMODE);
  }
  ApplySettings(input, wanted);
  return input;
}

DWORD PrepareDevMode(HWND owner, const PrinterName& printer, HGLOBAL& devMode,
                     const PageSettings* wanted, const std::vector<unsigned char>* input) {
  PrinterDriverModule driver(printer.driver);
  if (!driver.loaded()) return PDERR_LOADDRVFAILURE;
  EXTDEVICEMODEPROC ext = driver.extDeviceMode();
  if (ext == nullptr) return 0;
  const int size = ext(owner, driver.module(), nullptr, printer.device.c_str(),
                       printer.port.c_str(), nullptr, nullptr, 0);
  if (size < static_cast<int>(sizeof(DEVMODE))) return PDERR_GETDEVMODEFAIL;
  std::vector<unsigned char> record = DriverInput(devMode, printer, wanted);
  if (input != nullptr && input->size() >= sizeof(DEVMODE)) {
    record = *input;
    ApplySettings(record, wanted);
  }
  // The driver reads a whole record of its own size.
  if (record.size() < static_cast<size_t>(size)) record.resize(static_cast<size_t>(size), 0);

  HGLOBAL block = devMode;
  if (block == 0 || GlobalSize(block) < static_cast<DWORD>(size)) {
    block = GlobalAlloc(GHND, static_cast<DWORD>(size));
    if (block == 0) return CDERR_MEMALLOCFAILURE;
  }
  void* out = GlobalLock(block);
  const int result = out == nullptr ? -1
                                    : ext(owner, driver.module(), static_cast<DEVMODE*>(out),
                                          printer.device.c_str(), printer.port.c_str(),
                                          reinterpret_cast<const DEVMODE*>(record.data()), nullptr,
                                          DM_IN_BUFFER | DM_OUT_BUFFER);
  if (out != nullptr) GlobalUnlock(block);
  if (result < 0) {
    if (block != devMode) GlobalFree(block);
    return PDERR_GETDEVMODEFAIL;
  }
  if (block != devMode) {
    if (devMode != 0) GlobalFree(devMode);
    devMode = block;
  }
  return 0;
}

}  // namespace win::commdlg
