// The paper sizes the built-in drivers offer, and a driver's settings:
// the orientation and paper size of a device.
#pragma once

#include <string>

#include "win/gdi/printer_driver.h"

namespace win::printers {

struct PaperSize {
  int16_t code;               // DMPAPER_*
  const char* name;           // as the set-up dialog lists it
  const char* media;          // the IPP media name
  int widthDots, heightDots;  // portrait, at kDpi
};

inline constexpr int kDpi = 300;
// A quarter inch on every side cannot be printed on.
inline constexpr int kMarginDots = 75;

// Letter, legal and A4; the first is the default.
const PaperSize* Papers(int& count);
// The entry for a DMPAPER code, or null when the drivers do not offer it.
const PaperSize* FindPaper(int16_t code);

struct DeviceSettings {
  int16_t orientation = DMORIENT_PORTRAIT;
  int16_t paperSize = DMPAPER_LETTER;
};

// A device's current settings: what the profile's "[device,port]" section
// stores (ExtDeviceMode with DM_UPDATE, DeviceMode), else portrait letter.
DeviceSettings CurrentSettings(const std::string& device, const std::string& port);
bool StoreSettings(const std::string& device, const std::string& port,
                   const DeviceSettings& settings);
// The fields of a device-mode record that the drivers understand, merged
// over the given settings; anything not offered is left as it was.
DeviceSettings Merge(DeviceSettings settings, const DEVMODE* dm);

// The page in dots for these settings; landscape swaps the axes.
gdi::PrinterPage PageOf(const DeviceSettings& settings);

}  // namespace win::printers
