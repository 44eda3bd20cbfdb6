// Where the platform's win.ini lives and what it holds when an entry is
// missing from it.
#pragma once

#include <string>

#include "win/kernel/ini.h"

namespace win::kernel {

// $XDG_CONFIG_HOME/tessary/win.ini, or ~/.config/tessary/win.ini when the
// variable is unset or not an absolute path; empty without a home either.
std::string ProfilePath();

// The default printer, as a "device,driver,port" profile string, for a
// profile without a [windows] device= entry.
std::string DefaultPrinterDevice();

// The profile as read now, with the built-in entries added where the file
// has none of its own.
IniFile LoadProfile();

}  // namespace win::kernel
