// What the Print dialogs ask of the profile and of a printer driver: the
// default printer, the driver module and its device-mode data.
#include <cstring>

#include "win/commdlg/printdlg.h"
#include "win/gdi/gdi.h"
#include "win/kernel/kernel.h"
#include "win/printers/paper.h"
#include "win/wm/wm.h"

namespace win::commdlg {

using win::printers::PrinterName;

namespace {

// One more than the longest line, and the end.
constexpr int kProfileLineSize = static_cast<int>(win::printers::kMaxPrinterLine) + 2;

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

void SetFittedText(HWND control, std::string text) {
  RECT area{};
  GetClientRect(control, &area);
  if (HDC dc = GetDC(control)) {
    const auto font = static_cast<HGDIOBJ>(SendMessage(control, WM_GETFONT, 0, 0));
    const HGDIOBJ oldFont = font != 0 ? SelectObject(dc, font) : 0;
    auto width = [dc](const std::string& s) {
      return static_cast<int>(LOWORD(GetTextExtent(dc, s.c_str(), static_cast<int>(s.size()))));
    };
    if (width(text) > area.right) {
      while (!text.empty() && width(text + "...") > area.right) text.pop_back();
      text += "...";
    }
    if (oldFont != 0) SelectObject(dc, oldFont);
    ReleaseDC(control, dc);
  }
  SetWindowText(control, text.c_str());
}

bool ReadDefaultPrinter(PrinterName& printer) {
  char line[kProfileLineSize] = {};
  const int length = GetProfileString("windows", "device", ",,,", line, sizeof line);
  // A line that fills the buffer may have been cut: its port would name
  // another file, its device another queue.
  if (length > static_cast<int>(win::printers::kMaxPrinterLine)) return false;
  const std::string text = line;
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  printer.device = text.substr(0, comma);
  size_t at = comma + 1;
  printer.driver = NextPart(text, at);
  // The port is the rest of the line: a file name may hold blanks.
  printer.port = text.substr(at);
  return !printer.device.empty() && !printer.driver.empty() && !printer.port.empty();
}

// The papers the drivers print on, named as their own set-up dialog names
// them.
const std::vector<PaperChoice>& PaperChoices() {
  static const std::vector<PaperChoice> choices = [] {
    int count = 0;
    const printers::PaperSize* papers = printers::Papers(count);
    std::vector<PaperChoice> list;
    for (int i = 0; i < count; ++i) list.push_back({papers[i].code, papers[i].name});
    return list;
  }();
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

  // The driver writes into a buffer of our own first: a driver that fails
  // half-way leaves the block as it was.
  std::vector<unsigned char> output(static_cast<size_t>(size), 0);
  const int result =
      ext(owner, driver.module(), reinterpret_cast<DEVMODE*>(output.data()), printer.device.c_str(),
          printer.port.c_str(), reinterpret_cast<const DEVMODE*>(record.data()), nullptr,
          DM_IN_BUFFER | DM_OUT_BUFFER);
  if (result < 0) return PDERR_GETDEVMODEFAIL;
  HGLOBAL block = devMode;
  if (block == 0 || GlobalSize(block) < static_cast<DWORD>(size)) {
    block = GlobalAlloc(GHND, static_cast<DWORD>(size));
    if (block == 0) return CDERR_MEMALLOCFAILURE;
  }
  void* bytes = GlobalLock(block);
  if (bytes == nullptr) {
    if (block != devMode) GlobalFree(block);
    return CDERR_MEMALLOCFAILURE;
  }
  std::memcpy(bytes, output.data(), output.size());
  GlobalUnlock(block);
  devMode = block;
  return 0;
}

}  // namespace win::commdlg
