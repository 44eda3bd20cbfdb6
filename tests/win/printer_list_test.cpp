// The printers offered for choice and the default printer in the profile.
#include <dlfcn.h>

#include <chrono>

#include "tests/win/printer_fixture.h"
#include "win/kernel/profile.h"
#include "win/printers/cups_library.h"

namespace printer_test {
namespace {

using PrinterList = PrinterTest;

std::string ProfileDevice() {
  char buffer[80];
  GetProfileString("windows", "device", ",,,", buffer, sizeof buffer);
  return buffer;
}

TEST_F(PrinterList, WithoutAServerOnlyThePdfPrinterIsOfferedAndIsTheDefault) {
  const auto start = std::chrono::steady_clock::now();
  const std::vector<win::printers::PrinterName> printers = win::printers::InstalledPrinters();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  ASSERT_EQ(printers.size(), 1u);
  EXPECT_EQ(printers[0], (win::printers::PrinterName{"PDF", "tessypdf", "PDF:"}));
  EXPECT_EQ(ProfileDevice(), "PDF,tessypdf,PDF:");
}

TEST_F(PrinterList, TheChosenPrinterIsWrittenToTheProfileKeepingEverythingElse) {
  home().write(".config/tessary/win.ini",
               "; my settings\n[windows]\nload=\ndevice=Old,tessycups,CUPS:\nrun=x\n\n"
               "[Old,CUPS:]\nOrientation=2\n");
  ASSERT_TRUE(win::printers::SetDefaultPrinter({"Office Laser", "tessycups", "CUPS:"}));
  EXPECT_EQ(ProfileDevice(), "Office Laser,tessycups,CUPS:");
  EXPECT_EQ(home().read(".config/tessary/win.ini"),
            "; my settings\n[windows]\nload=\ndevice=Office Laser,tessycups,CUPS:\nrun=x\n\n"
            "[Old,CUPS:]\nOrientation=2\n");
  EXPECT_FALSE(win::printers::SetDefaultPrinter({"PDF", "", "PDF:"})) << "a part missing";
  EXPECT_EQ(ProfileDevice(), "Office Laser,tessycups,CUPS:");
  EXPECT_EQ(FilesIn(home().path() + "/.config/tessary"), std::vector<std::string>{"win.ini"})
      << "no temporary file is left";
}

TEST_F(PrinterList, ALineTooLongToBeReadBackWholeIsNotStored) {
  // The longest queue name CUPS allows fits; a line past 254 bytes would be
  // cut when read back, so it is refused and the old line kept.
  const std::string longest(127, 'Q');
  ASSERT_TRUE(win::printers::SetDefaultPrinter({longest, "tessycups", "CUPS:"}));
  EXPECT_EQ(home().read(".config/tessary/win.ini"),
            "[windows]\ndevice=" + longest + ",tessycups,CUPS:\n");
  const std::string fits = "/" + std::string(254 - 13 - 1, 'p');  // "PDF,tessypdf," is 13
  const std::string tooLong = fits + "x";
  ASSERT_TRUE(win::printers::SetDefaultPrinter({"PDF", "tessypdf", fits}));
  EXPECT_EQ(win::printers::PrinterLine({"PDF", "tessypdf", fits}).size(), 254u);
  EXPECT_FALSE(win::printers::SetDefaultPrinter({"PDF", "tessypdf", tooLong}));
  EXPECT_EQ(home().read(".config/tessary/win.ini"),
            "[windows]\ndevice=PDF,tessypdf," + fits + "\n");
}

TEST_F(PrinterList, WriteProfileStringAddsReplacesAndRemoves) {
  // No profile at all yet: the folders are made.
  ASSERT_TRUE(WriteProfileString("windows", "device", "PDF,tessypdf,PDF:"));
  EXPECT_EQ(home().read(".config/tessary/win.ini"), "[windows]\ndevice=PDF,tessypdf,PDF:\n");
  ASSERT_TRUE(WriteProfileString("PDF,PDF:", "PaperSize", "9"));
  ASSERT_TRUE(WriteProfileString("WINDOWS", "spooler", "yes"));
  EXPECT_EQ(home().read(".config/tessary/win.ini"),
            "[windows]\ndevice=PDF,tessypdf,PDF:\nspooler=yes\n\n[PDF,PDF:]\nPaperSize=9\n");
  ASSERT_TRUE(WriteProfileString("windows", "DEVICE", nullptr));
  ASSERT_TRUE(WriteProfileString("PDF,PDF:", nullptr, nullptr));
  EXPECT_EQ(home().read(".config/tessary/win.ini"), "[windows]\nspooler=yes\n\n");
  EXPECT_EQ(ProfileDevice(), "PDF,tessypdf,PDF:") << "the built-in printer once more";
}

bool CupsLoaded() {
  void* handle = dlopen(win::printers::CupsLibraryName().c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// Before main: whether the executable itself brought libcups in.
const bool cupsLoadedAtExec = CupsLoaded();

// Notes whether libcups was loaded before the printers layer was set up.
class PrinterStartUp : public PrinterTest {
 protected:
  void SetUp() override {
    loadedBeforeSetUp_ = CupsLoaded();
    PrinterTest::SetUp();
  }
  bool loadedBeforeSetUp_ = false;
};

// What starting the program does with the printers layer (the drivers
// registered, profile entries read and written, a DC on the profile's CUPS
// printer measured) leaves libcups unloaded; asking for the printers loads it.
TEST_F(PrinterStartUp, LibcupsIsLoadedOnlyWhenThePrintersAreAskedFor) {
  EXPECT_FALSE(cupsLoadedAtExec) << "linked into the executable";
  if (loadedBeforeSetUp_) GTEST_SKIP() << "needs a process of its own, as ctest gives each case";
  home().write(".config/tessary/win.ini", "[windows]\nspooler=yes\n");
  char buffer[80];
  EXPECT_EQ(GetProfileString("windows", "spooler", "", buffer, sizeof buffer), 3);
  EXPECT_GT(GetProfileString("windows", nullptr, "", buffer, sizeof buffer), 0);
  EXPECT_TRUE(WriteProfileString("Tessary", "Window", "0 0 640 480"));
  const win::printers::PrinterName printers[] = {{"PDF", "tessypdf", "PDF:"},
                                                 {"Office", "tessycups", "CUPS:"}};
  for (const win::printers::PrinterName& printer : printers) {
    HDC dc =
        CreateDC(printer.driver.c_str(), printer.device.c_str(), printer.port.c_str(), nullptr);
    ASSERT_TRUE(dc != 0) << printer.driver;
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0) << printer.driver;
    DeleteDC(dc);
  }
  EXPECT_FALSE(CupsLoaded());

  EXPECT_EQ(win::printers::InstalledPrinters().back().device, "PDF");
  EXPECT_TRUE(CupsLoaded()) << win::printers::CupsLibraryName();
}

}  // namespace
}  // namespace printer_test
