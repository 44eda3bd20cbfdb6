// GetProfileString over the platform's win.ini, read afresh on every call so
// that an edit of the file shows at once.
#include "win/kernel/profile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "win/kernel/kernel.h"
#include "win/kernel/regular_file.h"

namespace win::kernel {

bool ReadProfileFile(const std::string& path, std::string* bytes) {
  const FileRead read = ReadRegularFile(path, MaxProfileSize, "a profile", bytes);
  return read.refusal == ReadRefusal::None ||
         (read.refusal == ReadRefusal::CannotOpen && read.error == ENOENT);
}

namespace {

// Copies a NUL-separated list ending in an extra NUL. When it does not fit,
// the list is cut and still ends in two NULs, and nSize - 2 is returned.
int CopyList(const std::vector<std::string>& items, LPSTR out, int nSize) {
  std::string list;
  for (const std::string& item : items) {
    list += item;
    list += '\0';
  }
  if (list.size() + 1 <= static_cast<size_t>(nSize)) {
    std::memcpy(out, list.data(), list.size());
    out[list.size()] = '\0';
    return static_cast<int>(list.size());
  }
  if (nSize < 2) {
    out[0] = '\0';
    return 0;
  }
  std::memcpy(out, list.data(), static_cast<size_t>(nSize - 2));
  out[nSize - 2] = '\0';
  out[nSize - 1] = '\0';
  return nSize - 2;
}

int CopyString(const std::string& value, LPSTR out, int nSize) {
  size_t n =
      value.size() < static_cast<size_t>(nSize - 1) ? value.size() : static_cast<size_t>(nSize - 1);
  std::memcpy(out, value.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace

std::string ProfilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/tessary/win.ini";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/tessary/win.ini";
  return {};
}

IniFile LoadProfile(bool resolveDefaultPrinter) {
  std::string path = ProfilePath();
  // A profile that cannot be read (a named pipe, a device, far too long)
  // reads as an empty one.
  std::string bytes;
  if (!path.empty()) ReadProfileFile(path, &bytes);
  IniFile ini = IniFile::Parse(bytes);
  // Finding the default printer may ask the print server, so it is done
  // only when the entry itself is read and the profile has none.
  if (ini.value("windows", "device") == nullptr)
    ini.addIfMissing("windows", "device", resolveDefaultPrinter ? DefaultPrinterDevice() : "");
  return ini;
}

}  // namespace win::kernel

// A null section name lists the sections, a null key the keys of a section.
int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                     int nSize) {
  using namespace win::kernel;
  if (lpReturnedString == nullptr || nSize <= 0) return 0;
  const bool printerEntry = lpAppName != nullptr && lpKeyName != nullptr &&
                            EqualIgnoringCase(lpAppName, "windows") &&
                            EqualIgnoringCase(lpKeyName, "device");
  IniFile ini = LoadProfile(printerEntry);
  if (lpAppName == nullptr) {
    std::vector<std::string> names;
    for (const IniSection& s : ini.sections()) names.push_back(s.name);
    return CopyList(names, lpReturnedString, nSize);
  }
  if (lpKeyName == nullptr) {
    std::vector<std::string> keys;
    if (const IniSection* s = ini.section(lpAppName)) {
      for (const IniEntry& e : s->entries) keys.push_back(e.key);
    }
    return CopyList(keys, lpReturnedString, nSize);
  }
  if (const std::string* value = ini.value(lpAppName, lpKeyName)) {
    return CopyString(*value, lpReturnedString, nSize);
  }
  // Windows drops trailing blanks of the default.
  std::string fallback = lpDefault != nullptr ? lpDefault : "";
  fallback.erase(fallback.find_last_not_of(' ') + 1);
  return CopyString(fallback, lpReturnedString, nSize);
}
