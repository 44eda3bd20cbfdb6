// Built-in modules through LoadLibrary and GetProcAddress, as the printer
// code reaches its drivers.
#include <gtest/gtest.h>

#include "win/kernel/kernel.h"

namespace {

int calls = 0;
void DeviceMode() { calls += 1; }
void ExtDeviceMode() { calls += 10; }

// The count given at registration selects a leading part of this table: 2 offers both entries, 1
// offers DEVICEMODE alone.
const BuiltinModuleExport kBothEntries[] = {
    {"DEVICEMODE", DeviceMode},
    {"EXTDEVICEMODE", ExtDeviceMode},
};

TEST(KernelModules, UnknownModuleIsFileNotFound) {
  // LoadLibrary reports failure as a number below 32 instead of 0, so callers compare with 32.
  // Here 2 means file not found, and passing it on as a handle finds no entry point.
  EXPECT_EQ(LoadLibrary("nosuchdriver.drv"), 2);
  EXPECT_EQ(LoadLibrary(""), 2);
  EXPECT_EQ(LoadLibrary(nullptr), 2);
  EXPECT_EQ(GetProcAddress(2, "DEVICEMODE"), nullptr);
}

TEST(KernelModules, LoadedModuleGivesItsEntryPoints) {
  RegisterBuiltinModule("testboth.drv", kBothEntries, 2);
  HINSTANCE lib = LoadLibrary("testboth.drv");
  ASSERT_GE(lib, 32);
  MODULEPROC ext = GetProcAddress(lib, "EXTDEVICEMODE");
  ASSERT_NE(ext, nullptr);
  calls = 0;
  ext();
  // Exactly 10 shows that the extended entry ran once and the other did not.
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(GetProcAddress(lib, "DeviceMode"), DeviceMode) << "names ignore case";
  EXPECT_EQ(GetProcAddress(lib, "ADVANCEDSETUPDIALOG"), nullptr);
  // Win16 callers may pass an ordinal as a small integer in place of the name pointer. It must be
  // turned down without being read as a string.
  EXPECT_EQ(GetProcAddress(lib, reinterpret_cast<LPCSTR>(1)), nullptr) << "no ordinals";
  EXPECT_EQ(GetProcAddress(lib, nullptr), nullptr);
  FreeLibrary(lib);
}

TEST(KernelModules, FileNamesIgnoreCaseAndDirectory) {
  RegisterBuiltinModule("TestName.DRV", kBothEntries, 1);
  HINSTANCE a = LoadLibrary("testname.drv");
  HINSTANCE b = LoadLibrary("C:\\WINDOWS\\SYSTEM\\TESTNAME.DRV");
  HINSTANCE c = LoadLibrary("/usr/lib/tessary/testname.drv");
  ASSERT_GE(a, 32);
  EXPECT_EQ(b, a);
  EXPECT_EQ(c, a);
  EXPECT_EQ(LoadLibrary("testname"), 2) << "a bare name means testname.dll";
  FreeLibrary(a);
  FreeLibrary(b);
  FreeLibrary(c);
}

TEST(KernelModules, EntryPointsGoAwayWithTheLastUser) {
  RegisterBuiltinModule("testusers.drv", kBothEntries, 2);
  HINSTANCE first = LoadLibrary("testusers.drv");
  HINSTANCE second = LoadLibrary("testusers.drv");
  ASSERT_GE(first, 32);
  // Loading twice gives one handle with two users, so it takes two FreeLibrary calls to retire the
  // entry points.
  EXPECT_EQ(second, first);
  FreeLibrary(first);
  EXPECT_NE(GetProcAddress(first, "DEVICEMODE"), nullptr) << "one user is left";
  FreeLibrary(second);
  EXPECT_EQ(GetProcAddress(first, "DEVICEMODE"), nullptr);
  FreeLibrary(first);  // one free too many does no harm
  EXPECT_EQ(LoadLibrary("testusers.drv"), first) << "loading again gives the same handle";
  // One load is enough to bring the entries back, so the surplus free above did not push the user
  // count below zero.
  EXPECT_NE(GetProcAddress(first, "DEVICEMODE"), nullptr);
  FreeLibrary(first);
}

TEST(KernelModules, RegisteringAgainReplacesTheExports) {
  RegisterBuiltinModule("testreplace.drv", kBothEntries, 2);
  HINSTANCE lib = LoadLibrary("testreplace.drv");
  ASSERT_GE(lib, 32);
  // A driver without the extended entry point, as an older one.
  RegisterBuiltinModule("testreplace.drv", kBothEntries, 1);
  // The handle was obtained before the second registration, so lookups must go to the current
  // table and not to one captured at load time.
  EXPECT_EQ(GetProcAddress(lib, "EXTDEVICEMODE"), nullptr);
  EXPECT_EQ(GetProcAddress(lib, "DEVICEMODE"), DeviceMode);
  RegisterBuiltinModule("testreplace.drv", nullptr, 0);
  EXPECT_EQ(GetProcAddress(lib, "DEVICEMODE"), nullptr) << "a driver with neither entry point";
  FreeLibrary(lib);
}

}  // namespace
