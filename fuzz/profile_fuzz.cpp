// The profile reader: win.ini parsed in memory, and for a share of inputs
// read through GetProfileString from the file where the platform keeps it.
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "win/kernel/ini.h"
#include "win/kernel/kernel.h"

using fuzz::Check;
using win::kernel::IniEntry;
using win::kernel::IniFile;
using win::kernel::IniSection;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Parsing has no failure result: any bytes give some set of sections, perhaps an empty one.
  IniFile ini = IniFile::Parse(text);
  for (const IniSection& section : ini.sections()) {
    const IniSection* first = ini.section(section.name);
    Check(first != nullptr, "every section is found");
    // The entries come from the section the lookup returned, not from the loop's own. When a name
    // occurs twice, the keys of the other section need not be reachable by name.
    for (const IniEntry& entry : first->entries) {
      const std::string* value = ini.value(section.name, entry.key);
      Check(value != nullptr, "every key is found");
    }
  }
  // The input may already have a device entry, so only its presence is checked, not its value.
  ini.addIfMissing("windows", "device", "PDF,pdf,PDF:");
  Check(ini.value("windows", "device") != nullptr, "an added entry is found");

  if (fuzz::ThroughFile(data, size)) {
    // DataDirectory also points XDG_CONFIG_HOME at this place, so it must run before
    // GetProfileString looks for the file.
    const std::string path = fuzz::DataDirectory() + "/config/tessary/win.ini";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    char buffer[80];
    // A null section asks for the section names and a null key for the key names of a section. The
    // count returned must stay below 80, leaving room for the end.
    for (const char* section : {static_cast<const char*>(nullptr), "windows", "devices"}) {
      std::memset(buffer, 'x', sizeof buffer);
      const int got = GetProfileString(section, nullptr, "", buffer, sizeof buffer);
      Check(got >= 0 && got < static_cast<int>(sizeof buffer), "the buffer's size is kept");
    }
    // Filled with 'x' again so that a NUL left by an earlier call cannot pass for this value's
    // terminator.
    std::memset(buffer, 'x', sizeof buffer);
    const int got = GetProfileString("windows", "device", "none", buffer, sizeof buffer);
    Check(got >= 0 && got < static_cast<int>(sizeof buffer) && buffer[got] == '\0',
          "a value ends in its NUL");
  }
  return 0;
}
