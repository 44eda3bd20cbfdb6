// Where the platform's win.ini lives and what it holds when an entry is
// missing from it.
#pragma once

#include <cstddef>
#include <string>

#include "win/kernel/ini.h"

namespace win::kernel {

// $XDG_CONFIG_HOME/tessary/win.ini, or ~/.config/tessary/win.ini when the
// variable is unset or not an absolute path; empty without a home either.
std::string ProfilePath();

// A profile longer than this is none: the program's own entries take a few
// lines, and Windows kept its profiles under 64 KB.
constexpr std::size_t MaxProfileSize = 1 << 20;
// The whole profile file into *bytes, read as an ordinary file of at most
// MaxProfileSize bytes (a named pipe or a device there is refused without
// waiting or reading). True also, with no bytes, when there is no file;
// false, with no bytes, when there is one that cannot be read.
bool ReadProfileFile(const std::string& path, std::string* bytes);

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
