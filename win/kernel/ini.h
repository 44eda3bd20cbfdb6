// The text of an INI file as sections of key=value entries. Section names and
// keys compare without regard to ASCII case; the first of two equal names
// wins, as the Windows profile reader found the first one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win::kernel {

bool EqualIgnoringCase(std::string_view a, std::string_view b);

struct IniEntry {
  std::string key;
  std::string value;
};

struct IniSection {
  std::string name;
  std::vector<IniEntry> entries;
};

class IniFile {
 public:
  // Lines are "[section]", "key=value" (blanks around both trimmed, one pair
  // of enclosing quotes taken off the value) and "; comment". Anything else,
  // and entries before the first section, are ignored.
  static IniFile Parse(std::string_view text);

  const std::vector<IniSection>& sections() const { return sections_; }
  const IniSection* section(std::string_view name) const;
  // Null when the first section of that name has no such key.
  const std::string* value(std::string_view sectionName, std::string_view key) const;
  // Adds the entry unless the key is there already (in the first section of
  // that name, which is made when missing).
  void addIfMissing(std::string_view sectionName, std::string_view key, std::string_view value);

 private:
  std::vector<IniSection> sections_;
};

}  // namespace win::kernel
