// Where the platform's win.ini lives and what it holds when an entry is
// missing from it.
#pragma once

#include <string>

#include "win/kernel/ini.h"

namespace win::kernel {

// $XDG_CONFIG_HOME/tessary/win.ini, or ~/.config/tessary/win.ini when the
// variable is unset or not an absolute path; empty without a home either.
std::string ProfilePath();

// The bytes of a file, or none when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// The default printer, as a "device,driver,port" profile string, for a
// profile without a [windows] device= entry: what the provider finds (the
// printers layer registers one that asks the print server), else the
// built-in PDF printer.
std::string DefaultPrinterDevice();
// The layer above kernel that knows real printers answers through this;
// an empty answer means it has none to offer.
using DefaultPrinterProvider = std::string (*)();
void SetDefaultPrinterProvider(DefaultPrinterProvider provider);

// The profile as read now, with the built-in entries added where the file
// has none of its own (the default printer's value only when asked for).
IniFile LoadProfile(bool resolveDefaultPrinter = true);

// Sets, or with a null value removes, an entry of the profile; a null key
// removes the whole section. The file is replaced whole (written beside
// it, flushed, renamed), so a reader never sees half of it.
bool WriteProfileEntry(const std::string& section, const char* key, const char* value);

}  // namespace win::kernel
