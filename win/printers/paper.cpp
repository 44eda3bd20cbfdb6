/*
 * Keeps each printer's orientation and paper size in the profile and turns them into a page
 * measured in dots. Settings are read by CurrentSettings, may be overridden by a DEVMODE in Merge,
 * and end in PageOf. One table of papers serves them all: a paper code that is not in it is passed
 * over, and the earlier value stands.
 */
#include "win/printers/paper.h"

#include <cstdlib>

#include "win/kernel/profile.h"

namespace win::printers {

namespace {

// Sizes are upright, in dots at 300 per inch: 8.5 x 300 = 2550, and for A4 210 / 25.4 x 300 = 2480
// rounded. The first entry is also the fallback in PageOf, so the order matters.
constexpr PaperSize kPapers[] = {
    {DMPAPER_LETTER, "Letter 8 1/2 x 11 in", "na_letter_8.5x11in", 2550, 3300},
    {DMPAPER_LEGAL, "Legal 8 1/2 x 14 in", "na_legal_8.5x14in", 2550, 4200},
    // 210 x 297 mm at 300 dpi.
    {DMPAPER_A4, "A4 210 x 297 mm", "iso_a4_210x297mm", 2480, 3508},
};

std::string SectionOf(const std::string& device, const std::string& port) {
  return device + "," + port;
}

}  // namespace

const PaperSize* Papers(int& count) {
  count = static_cast<int>(std::size(kPapers));
  return kPapers;
}

// The result points into the static table and is not to be freed; null doubles as the test for an
// unsupported code.
const PaperSize* FindPaper(int16_t code) {
  for (const PaperSize& paper : kPapers) {
    if (paper.code == code) return &paper;
  }
  return nullptr;
}

DeviceSettings CurrentSettings(const std::string& device, const std::string& port) {
  DeviceSettings settings;
  const kernel::IniFile ini = kernel::LoadProfile(false);
  const std::string section = SectionOf(device, port);
  if (const std::string* value = ini.value(section, "Orientation")) {
    // Text without a number gives 0, which is neither orientation, so the default stays.
    const int orientation = std::atoi(value->c_str());
    if (orientation == DMORIENT_PORTRAIT || orientation == DMORIENT_LANDSCAPE) {
      settings.orientation = static_cast<int16_t>(orientation);
    }
  }
  if (const std::string* value = ini.value(section, "PaperSize")) {
    const int code = std::atoi(value->c_str());
    if (FindPaper(static_cast<int16_t>(code))) settings.paperSize = static_cast<int16_t>(code);
  }
  return settings;
}

bool StoreSettings(const std::string& device, const std::string& port,
                   const DeviceSettings& settings) {
  const std::string section = SectionOf(device, port);
  // If the orientation cannot be written, the paper size is not tried.
  return kernel::WriteProfileEntry(section, "Orientation",
                                   std::to_string(settings.orientation).c_str()) &&
         kernel::WriteProfileEntry(section, "PaperSize",
                                   std::to_string(settings.paperSize).c_str());
}

DeviceSettings Merge(DeviceSettings settings, const DEVMODE* dm) {
  if (!dm) return settings;
  // A DEVMODE field counts only when its bit in dmFields is set and its value is known; otherwise
  // the setting passed in survives.
  if ((dm->dmFields & DM_ORIENTATION) &&
      (dm->dmOrientation == DMORIENT_PORTRAIT || dm->dmOrientation == DMORIENT_LANDSCAPE)) {
    settings.orientation = dm->dmOrientation;
  }
  if ((dm->dmFields & DM_PAPERSIZE) && FindPaper(dm->dmPaperSize)) {
    settings.paperSize = dm->dmPaperSize;
  }
  return settings;
}

gdi::PrinterPage PageOf(const DeviceSettings& settings) {
  const PaperSize* paper = FindPaper(settings.paperSize);
  if (!paper) paper = &kPapers[0];
  gdi::PrinterPage page;
  page.dpi = kDpi;
  page.physicalWidth = paper->widthDots;
  page.physicalHeight = paper->heightDots;
  if (settings.orientation == DMORIENT_LANDSCAPE) {
    // Swapped before the margins are taken off, so landscape Letter is 3300 x 2550 dots and the
    // printable area follows the turned sheet.
    std::swap(page.physicalWidth, page.physicalHeight);
  }
  page.offsetX = page.offsetY = kMarginDots;
  page.printableWidth = page.physicalWidth - 2 * kMarginDots;
  page.printableHeight = page.physicalHeight - 2 * kMarginDots;
  return page;
}

}  // namespace win::printers
