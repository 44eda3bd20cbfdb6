// WriteProfileString: changes one entry of win.ini and keeps every other
// line (comments, order, other sections) as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "win/kernel/kernel.h"
#include "win/kernel/profile.h"

namespace win::kernel {

namespace {

// Returns a view into the caller's text, so it lasts no longer than that text. Stripping '\r' lets
// lines of a CRLF file compare like plain ones.
std::string_view Trimmed(std::string_view s) {
  const size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

// The section a "[name]" line opens, or null for other lines.
bool SectionName(std::string_view line, std::string_view& name) {
  // Text after the ']' is ignored, and a heading without one runs to the end of the line: "[ fonts
  // ] x" gives "fonts".
  line = Trimmed(line);
  if (line.empty() || line.front() != '[') return false;
  name = line.substr(1);
  name = Trimmed(name.substr(0, name.find(']')));
  return true;
}

// The key is what stands before the first '=', so a value may hold further ones; a line without
// '=' is no entry.
bool KeyIs(std::string_view line, std::string_view key) {
  line = Trimmed(line);
  if (line.empty() || line.front() == ';') return false;
  const size_t equals = line.find('=');
  return equals != std::string_view::npos &&
         EqualIgnoringCase(Trimmed(line.substr(0, equals)), key);
}

// "a\nb" and "a\nb\n" both give two lines, and empty text gives none. A '\r' stays at the end of
// its line, so untouched CRLF lines are written back unchanged.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool WriteWhole(const std::string& path, const std::string& text) {
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    const std::string folder = path.substr(0, slash);
    // The folder and its parent (~/.config) may not exist yet.
    const size_t up = folder.find_last_of('/');
    // Results are not checked: the folders usually exist already, and a real failure shows when
    // the temporary file cannot be created.
    if (up != std::string::npos && up > 0) mkdir(folder.substr(0, up).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
  }
  std::string temp(path.size() + 16, '\0');
  const HFILE fd = CreateUniqueFile(path.c_str(), temp.data(), static_cast<int>(temp.size()));
  if (fd == HFILE_ERROR) return false;
  temp.resize(std::char_traits<char>::length(temp.c_str()));
  size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // The calls stand left of && so that the descriptor is closed even after a failed write; the
  // rename then happens only if every step succeeded.
  ok = FlushFile(fd) && ok;
  ok = _lclose(fd) == 0 && ok;
  ok = ok && ReplaceFileWith(temp.c_str(), path.c_str());
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace

bool WriteProfileEntry(const std::string& section, const char* key, const char* value) {
  const std::string path = ProfilePath();
  if (path.empty() || section.empty()) return false;
  // A profile there that cannot be read is not replaced by one that lacks
  // its entries.
  std::string bytes;
  if (!ReadProfileFile(path, &bytes)) return false;
  std::vector<std::string> lines = SplitLines(bytes);
  // Only the first section of the name counts, as the reader sees it.
  size_t begin = lines.size(), end = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view name;
    if (!SectionName(lines[i], name)) continue;
    // Tested before the name, so any later heading ends the section, even one that repeats it.
    if (begin != lines.size()) {
      end = i;
      break;
    }
    if (EqualIgnoringCase(name, section)) begin = i;
  }
  if (key == nullptr) {
    // Takes the heading and everything up to the next one, comments included. A missing section
    // still counts as success.
    if (begin != lines.size()) lines.erase(lines.begin() + begin, lines.begin() + end);
  } else {
    const std::string entry = value ? std::string(key) + "=" + value : std::string();
    size_t found = lines.size(), lastEntry = begin;
    // Without the section the loop runs zero times. With its heading at index 4, entries at 5 and
    // 6, a blank at 7 and the next heading at 8, lastEntry ends as 6 and a new entry goes in at 7,
    // keeping the blank before the next heading.
    for (size_t i = begin == lines.size() ? lines.size() : begin + 1; i < end; ++i) {
      if (!Trimmed(lines[i]).empty()) lastEntry = i;
      if (found == lines.size() && KeyIs(lines[i], key)) found = i;
    }
    if (found != lines.size()) {
      if (value) {
        lines[found] = entry;
      } else {
        lines.erase(lines.begin() + found);
      }
    } else if (value && begin != lines.size()) {
      lines.insert(lines.begin() + lastEntry + 1, entry);
    } else if (value) {
      if (!lines.empty() && !Trimmed(lines.back()).empty()) lines.emplace_back();
      lines.push_back("[" + section + "]");
      lines.push_back(entry);
    }
  }
  std::string out;
  // A last line that lacked its newline gains one here.
  for (const std::string& line : lines) out += line + "\n";
  return WriteWhole(path, out);
}

}  // namespace win::kernel

BOOL WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString) {
  if (lpAppName == nullptr) return FALSE;
  return win::kernel::WriteProfileEntry(lpAppName, lpKeyName, lpString) ? TRUE : FALSE;
}
