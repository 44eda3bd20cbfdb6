// ExtDeviceMode and DeviceMode, shared by the built-in drivers: their
// device-mode data is a Windows 3.1 DEVMODE followed by a few bytes of
// their own.
#pragma once

#include "win/gdi/gdi.h"

namespace win::printers {

// The driver's own bytes after the DEVMODE.
struct DriverExtra {
  char signature[4] = {'T', 'S', 'R', 'Y'};
  int16_t dpi = 300;
  int16_t reserved = 0;
};

inline constexpr int kDevModeSize = static_cast<int>(sizeof(DEVMODE) + sizeof(DriverExtra));

int ExtDeviceModeFor(int16_t driverVersion, HWND hwnd, DEVMODE* output, LPCSTR device, LPCSTR port,
                     const DEVMODE* input, WORD mode);
void DeviceModeFor(HWND hwnd, LPCSTR device, LPCSTR port);

}  // namespace win::printers
