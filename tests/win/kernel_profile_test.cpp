// GetProfileString over win.ini: where the file is found, how it is read,
// and the built-in default printer.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "tests/win/kernel_tempdir.h"
#include "win/kernel/kernel.h"
#include "win/kernel/profile.h"

namespace {

using kernel_test::TempDir;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // A null value removes the variable for the test. The name pointer is kept as it is, so it must
  // outlive this object; the callers pass literals. The old value is copied because setenv may
  // invalidate what getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Empty when the variable was not set, which differs from being set to an empty string, so the
  // destructor knows whether to restore or to unset.
  std::optional<std::string> old_;
};

// Gives each test its own configuration directory, with no win.ini in it until writeIni is called.
class KernelProfile : public ::testing::Test {
 protected:
  // Replaces the whole file. Tests call it between lookups and expect the next lookup to see the
  // new text.
  void writeIni(const std::string& text) { config_.write("tessary/win.ini", text); }
  // Every lookup also checks that the returned count equals the length of the string without its
  // NUL. The default "none" tells a missing key from an empty value, and size must not exceed the
  // 80 bytes of the buffer.
  std::string get(const char* app, const char* key, const char* def = "none", int size = 80) {
    char buffer[80];
    int n = GetProfileString(app, key, def, buffer, size);
    EXPECT_EQ(n, static_cast<int>(std::string(buffer).size()));
    return buffer;
  }
  // A NUL-separated list, shown with '|' in place of each NUL.
  std::string list(const char* app, int size = 80) {
    char buffer[80];
    // The count leaves out the last NUL of the list, hence the + 1 below. An empty list has count
    // 0 and comes back as a single NUL.
    int n = GetProfileString(app, nullptr, "", buffer, size);
    return std::string(buffer, static_cast<size_t>(n) + 1);  // with the closing NUL
  }

  // Must stay ahead of xdg_, whose initializer takes this path. Members are destroyed in reverse,
  // so the variable is restored before the directory goes.
  TempDir config_;
  ScopedEnv xdg_{"XDG_CONFIG_HOME", config_.path().c_str()};
};

std::string Bars(std::string s) {
  for (char& c : s) {
    if (c == '\0') c = '|';
  }
  return s;
}

TEST_F(KernelProfile, SectionsAndKeysIgnoreCaseValuesAreTrimmed) {
  writeIni(
      "; the platform's profile\r\n"
      "[Windows]\r\n"
      "  Device = Office Laser , tessycups , lp0:  \r\n"
      "Beep=yes\r\n"
      "[intl]\n"
      "sCountry=\"United States\"\n"
      "quoted=' kept inside '\n"
      "empty=\n"
      "noequals line\n"
      "[INTL]\n"
      "sCountry=second section is not read\n");
  // Blanks around the value go, while those before the inner commas stay.
  EXPECT_EQ(get("windows", "device"), "Office Laser , tessycups , lp0:");
  EXPECT_EQ(get("WINDOWS", "DEVICE"), "Office Laser , tessycups , lp0:");
  EXPECT_EQ(get("wInDoWs", "beep"), "yes");
  // One pair of enclosing quotes is removed, and blanks inside the quotes survive, as the next
  // line shows.
  EXPECT_EQ(get("intl", "scountry"), "United States");
  EXPECT_EQ(get("intl", "quoted"), " kept inside ");
  EXPECT_EQ(get("intl", "empty"), "") << "an empty value is a value, not a missing key";
  // A line without '=' defines no key, even when asked for by its full text.
  EXPECT_EQ(get("intl", "noequals line"), "none");
  EXPECT_EQ(get("intl", "missing"), "none");
  EXPECT_EQ(get("nosection", "device"), "none");
}

// The lookup order is the file's entry, then the built-in printer, then the caller's default. That
// is why ",,," does not come back for the device key, while "def" does for spooler, which has no
// built-in value.
TEST_F(KernelProfile, WithoutAnEntryTheDefaultPrinterIsTheBuiltInPdfPrinter) {
  EXPECT_EQ(win::kernel::DefaultPrinterDevice(), "PDF,tessypdf,PDF:");
  // No file at all.
  EXPECT_EQ(get("windows", "device", ",,,"), "PDF,tessypdf,PDF:");
  EXPECT_EQ(get("windows", "spooler", "def"), "def");
  // A file with other entries only.
  writeIni("[windows]\nload=\n[devices]\nPDF=tessypdf,PDF:\n");
  EXPECT_EQ(get("Windows", "Device", ",,,"), "PDF,tessypdf,PDF:");
  // The file's own entry, even an empty one, wins.
  writeIni("[windows]\ndevice=\n");
  EXPECT_EQ(get("windows", "device", ",,,"), "");
}

// Asking for the default printer may wait on a print server: it is asked
// only for the printer entry of a profile that has none.
int providerCalls = 0;
std::string CountingProvider() {
  providerCalls++;
  return "Office,tessycups,CUPS:";
}

TEST_F(KernelProfile, ThePrintServerIsAskedOnlyWhenTheProfileNamesNoPrinter) {
  // No win.ini has been written at this point, so the first lookup has to turn to the provider.
  win::kernel::SetDefaultPrinterProvider(&CountingProvider);
  providerCalls = 0;
  EXPECT_EQ(get("windows", "device", ",,,"), "Office,tessycups,CUPS:");
  EXPECT_EQ(providerCalls, 1);
  EXPECT_EQ(get("windows", "load", "none"), "none");
  EXPECT_EQ(providerCalls, 1) << "another entry does not ask";
  writeIni("[windows]\ndevice=PDF,tessypdf,PDF:\n");
  EXPECT_EQ(get("windows", "device", ",,,"), "PDF,tessypdf,PDF:");
  EXPECT_EQ(providerCalls, 1) << "the profile's own line does not ask";
  // The provider is shared by the whole process, so it is cleared for the tests that expect the
  // built-in printer. Only EXPECT checks come before, so a failed one does not skip this line.
  win::kernel::SetDefaultPrinterProvider(nullptr);
}

// A named pipe or a link to a device as win.ini is not waited for nor read
// (the program would hang, or fill its memory), nor is a file far too long
// for a profile: it reads as an empty profile, and a change of an entry
// leaves it in place rather than replace it by a file without its entries.
TEST_F(KernelProfile, AProfileThatIsNoOrdinaryFileReadsAsEmptyAndIsNotReplaced) {
  const auto pipe = [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; };
  const auto zeros = [](const std::string& path) {
    return symlink("/dev/zero", path.c_str()) == 0;
  };
  // Sparse, with a printer entry at its start.
  const auto huge = [](const std::string& path) {
    std::ofstream(path) << "[windows]\ndevice=Office,tessycups,CUPS:\n";
    return truncate(path.c_str(), win::kernel::MaxProfileSize + 1) == 0;
  };
  const std::string ini = config_.file("tessary/win.ini");
  writeIni("");
  for (const auto& make : {+pipe, +zeros, +huge}) {
    ASSERT_EQ(unlink(ini.c_str()), 0);
    ASSERT_TRUE(make(ini));
    struct stat before;
    ASSERT_EQ(lstat(ini.c_str(), &before), 0);
    SCOPED_TRACE(before.st_mode & S_IFMT);
    EXPECT_EQ(get("windows", "device", ",,,"), "PDF,tessypdf,PDF:");
    EXPECT_EQ(get("windows", "spooler", "def"), "def");
    EXPECT_FALSE(WriteProfileString("windows", "device", "PDF,tessypdf,PDF:"));
    struct stat after;
    ASSERT_EQ(lstat(ini.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
  }
}

TEST_F(KernelProfile, DefaultsAndSmallBuffers) {
  writeIni("[windows]\ndevice=PDF,tessypdf,PDF:\n");
  // Trailing blanks are cut from the caller's default as well, and a null default counts as an
  // empty string.
  EXPECT_EQ(get("windows", "nothing", "trailing blanks   "), "trailing blanks");
  EXPECT_EQ(get("windows", "nothing", nullptr), "");
  // Five bytes hold four characters and the NUL. With size 1 there is room for the NUL alone, and
  // with size 0 nothing may be written.
  EXPECT_EQ(get("windows", "device", "", 5), "PDF,");
  EXPECT_EQ(get("windows", "device", "", 1), "");
  char untouched = 'x';
  EXPECT_EQ(GetProfileString("windows", "device", "", &untouched, 0), 0);
  EXPECT_EQ(untouched, 'x');
  EXPECT_EQ(GetProfileString("windows", "device", "", nullptr, 10), 0);
}

TEST_F(KernelProfile, NullNamesListSectionsAndKeys) {
  writeIni("[windows]\nload=\nrun=x\n[devices]\nPDF=tessypdf,PDF:\n");
  // Each name ends in a NUL and one more NUL closes the list, so two bars stand at the end.
  EXPECT_EQ(Bars(list(nullptr)), "windows|devices||");
  EXPECT_EQ(Bars(list("WINDOWS")), "load|run|device||") << "the built-in printer entry is listed";
  // An unknown section yields an empty list, which is just the closing NUL.
  EXPECT_EQ(Bars(list("nosuch")), "|");
  // A list that does not fit is cut and still ends in two NULs.
  char buffer[8];
  // The eight bytes hold "load", NUL, "r" and two NULs. The result is the size less those two
  // final NULs, 8 - 2 = 6.
  EXPECT_EQ(GetProfileString("windows", nullptr, "", buffer, sizeof buffer), 6);
  EXPECT_EQ(Bars(std::string(buffer, 8)), "load|r||");
}

TEST(KernelProfilePath, FollowsXdgConfigHomeThenHome) {
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
    ScopedEnv home("HOME", "/home/u");
    EXPECT_EQ(win::kernel::ProfilePath(), "/cfg/tessary/win.ini");
  }
  // Unset, empty and relative values all fall back to .config under HOME. The cast gives the null
  // the same type as the strings, without which the list's element type could not be deduced.
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv xdg("XDG_CONFIG_HOME", ignored);
    ScopedEnv home("HOME", "/home/u");
    EXPECT_EQ(win::kernel::ProfilePath(), "/home/u/.config/tessary/win.ini")
        << (ignored ? ignored : "unset");
  }
  ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  // With neither variable set there is no place to look, which is reported as an empty path.
  EXPECT_EQ(win::kernel::ProfilePath(), "");
}

}  // namespace
