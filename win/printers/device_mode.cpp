#include "win/printers/device_mode.h"

#include <cstring>
#include <string>

#include "win/dialogs/dialogs.h"
#include "win/printers/paper.h"
#include "win/printers/printers.h"

namespace win::printers {

namespace {

void Fill(DEVMODE* out, int16_t driverVersion, LPCSTR device, const DeviceSettings& settings) {
  std::memset(out, 0, kDevModeSize);
  std::strncpy(out->dmDeviceName, device ? device : "", CCHDEVICENAME - 1);
  out->dmSpecVersion = DM_SPECVERSION;
  out->dmDriverVersion = static_cast<UINT>(driverVersion);
  out->dmSize = sizeof(DEVMODE);
  out->dmDriverExtra = sizeof(DriverExtra);
  // No DM_COPIES: the drivers print each page once, and the program prints
  // its copies itself; a dialog must not hand the count to the driver.
  out->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY | DM_YRESOLUTION;
  out->dmOrientation = settings.orientation;
  out->dmPaperSize = settings.paperSize;
  out->dmScale = 100;
  out->dmCopies = 1;
  out->dmPrintQuality = kDpi;
  out->dmYResolution = kDpi;
  const DriverExtra extra;
  std::memcpy(reinterpret_cast<unsigned char*>(out) + sizeof(DEVMODE), &extra, sizeof extra);
}

}  // namespace

// Mode 0 gives the size of the data. Otherwise the device's current settings,
// with DM_IN_BUFFER the input's orientation and paper size merged in, with
// DM_IN_PROMPT changed in the set-up dialog, go to the output block
// (DM_OUT_BUFFER) and become the current settings (DM_OUT_DEFAULT).
int ExtDeviceModeFor(int16_t driverVersion, HWND hwnd, DEVMODE* output, LPCSTR device, LPCSTR port,
                     const DEVMODE* input, WORD mode) {
  if (mode == 0) return kDevModeSize;
  const std::string deviceName = device ? device : "";
  const std::string portName = port ? port : "";
  DeviceSettings settings = CurrentSettings(deviceName, portName);
  if (mode & DM_IN_BUFFER) settings = Merge(settings, input);
  if (mode & DM_IN_PROMPT) {
    if (DriverSetupDialog(hwnd, device, settings.orientation, settings.paperSize) != IDOK) {
      return IDCANCEL;
    }
  }
  if (mode & DM_OUT_BUFFER) {
    if (!output) return -1;
    Fill(output, driverVersion, device, settings);
  }
  if ((mode & DM_OUT_DEFAULT) && !StoreSettings(deviceName, portName, settings)) return -1;
  return IDOK;
}

// The old interface: the set-up dialog changes the current settings.
void DeviceModeFor(HWND hwnd, LPCSTR device, LPCSTR port) {
  const std::string deviceName = device ? device : "";
  const std::string portName = port ? port : "";
  DeviceSettings settings = CurrentSettings(deviceName, portName);
  if (DriverSetupDialog(hwnd, device, settings.orientation, settings.paperSize) == IDOK) {
    StoreSettings(deviceName, portName, settings);
  }
}

}  // namespace win::printers
