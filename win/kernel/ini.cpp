/*
 * Splits INI text into sections and entries, keeping file order and duplicates, and answers
 * lookups by scanning from the front, so the first match wins. Parsing copies names and values out
 * of the text, so the result outlives it. Lookups return pointers into the stored vectors, which a
 * later addIfMissing can invalidate.
 */
#include "win/kernel/ini.h"

namespace win::kernel {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
  size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(" \t");
  return s.substr(begin, end - begin + 1);
}

std::string_view Unquote(std::string_view s) {
  // The size check keeps a lone quote from matching itself as both ends.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

IniFile IniFile::Parse(std::string_view text) {
  IniFile ini;
  IniSection* current = nullptr;
  while (!text.empty()) {
    size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      std::string_view name = line.substr(1);
      // Without a ']' find gives npos, so the rest of the line is the name.
      name = name.substr(0, name.find(']'));
      ini.sections_.push_back({std::string(Trim(name)), {}});
      // push_back may move the sections, so the pointer is taken again after each one.
      current = &ini.sections_.back();
      continue;
    }
    size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos) continue;
    std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) continue;
    // The first '=' splits, so a=b=c gives a the value b=c. Trimming before unquoting keeps blanks
    // inside the quotes.
    std::string_view value = Unquote(Trim(line.substr(equals + 1)));
    current->entries.push_back({std::string(key), std::string(value)});
  }
  return ini;
}

const IniSection* IniFile::section(std::string_view name) const {
  for (const IniSection& s : sections_) {
    if (EqualIgnoringCase(s.name, name)) return &s;
  }
  return nullptr;
}

const std::string* IniFile::value(std::string_view sectionName, std::string_view key) const {
  const IniSection* s = section(sectionName);
  if (s == nullptr) return nullptr;
  for (const IniEntry& e : s->entries) {
    if (EqualIgnoringCase(e.key, key)) return &e.value;
  }
  return nullptr;
}

void IniFile::addIfMissing(std::string_view sectionName, std::string_view key,
                           std::string_view value) {
  // An empty value still counts as present. The parameter hides the method, hence this->.
  if (this->value(sectionName, key) != nullptr) return;
  IniSection* target = nullptr;
  // Picks the same first match value() searches, so the new entry can be found.
  for (IniSection& s : sections_) {
    if (EqualIgnoringCase(s.name, sectionName)) {
      target = &s;
      break;
    }
  }
  if (target == nullptr) {
    sections_.push_back({std::string(sectionName), {}});
    target = &sections_.back();
  }
  target->entries.push_back({std::string(key), std::string(value)});
}

}  // namespace win::kernel
