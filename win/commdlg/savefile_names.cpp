// Names, patterns and folder listings for the save-file dialog.
#include "win/commdlg/savefile_names.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace win::commdlg {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// and a plain char of 0x80 or more can be negative.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Plain wildcard matching, one pattern, ignoring case.
bool MatchOne(const char* name, const char* pattern) {
  // One backtrack point is enough: the pattern just past the latest '*', and the place in the name
  // where that star's run ends. A mismatch lengthens the run by one character and retries. With
  // "aab" against "*ab", the first 'a' matches, 'b' then fails on the second 'a', the run grows to
  // "a", and "ab" matches the rest.
  const char* starName = nullptr;
  const char* starPattern = nullptr;
  while (*name != '\0') {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' || (*pattern != '\0' && Lower(*pattern) == Lower(*name))) {
      ++pattern;
      ++name;
    } else if (starPattern != nullptr) {
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

bool MatchesOnePattern(const std::string& name, std::string pattern) {
  while (!pattern.empty() && pattern.front() == ' ') pattern.erase(pattern.begin());
  while (!pattern.empty() && pattern.back() == ' ') pattern.pop_back();
  // A blank piece, as after the last ';' in "*.txt;", matches nothing.
  if (pattern.empty()) return false;
  if (MatchOne(name.c_str(), pattern.c_str())) return true;
  // "README" is one of "*.*": a name without a dot has an empty extension.
  const bool anyExtension =
      pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0;
  // "*.*" fails on "README" above for want of a dot; cut to "*" it matches. In the same way
  // "READ.*" takes "READ".
  return anyExtension && name.find('.') == std::string::npos &&
         MatchOne(name.c_str(), pattern.substr(0, pattern.size() - 2).c_str());
}

// The cast keeps bytes of 0x80 and up from counting as negative, and so as control characters.
bool IsForbiddenInTitle(char c) {
  return static_cast<unsigned char>(c) < 0x20 || std::strchr("/\\:*?", c) != nullptr;
}

// Names that differ only in case compare as equal, so their order after std::sort is not fixed.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

}  // namespace

std::vector<FilterPair> ParseFilterTable(const char* table) {
  std::vector<FilterPair> pairs;
  if (table == nullptr) return pairs;
  const char* p = table;
  while (*p != '\0') {
    std::string description = p;
    p += description.size() + 1;
    // An empty string in the pattern's place ends the table too, so reading stops before it could
    // step past the end.
    if (*p == '\0') break;
    std::string pattern = p;
    p += pattern.size() + 1;
    pairs.push_back({description, pattern});
  }
  return pairs;
}

bool MatchesPattern(const std::string& name, const std::string& patterns) {
  size_t start = 0;
  // A last piece without ';' sets end to the size and start to one past it, which ends the loop.
  // For "*.txt;*.doc" (11 characters) start runs 0, 6, 12.
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    if (MatchesOnePattern(name, patterns.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

bool IsStorableTitle(const std::string& title) {
  if (std::any_of(title.begin(), title.end(), IsForbiddenInTitle)) return false;
  // Splitting at the first dot leaves any second one in the extension, where the last check
  // refuses it: "a.b.c" gives "b.c". ".txt" fails earlier, with a base of length 0.
  const size_t dot = title.find('.');
  const size_t baseLength = dot == std::string::npos ? title.size() : dot;
  if (baseLength < 1 || baseLength > 8) return false;
  if (dot == std::string::npos) return true;
  const std::string extension = title.substr(dot + 1);
  return extension.size() <= 3 && extension.find('.') == std::string::npos;
}

std::string TitleRuleMessage(const std::string& typed) {
  return typed +
         " cannot be used as a file name.\n"
         "A file name has 1 to 8 characters, optionally followed by a dot and up to 3 "
         "characters, with no folder in it.";
}

bool IsLongFileName(const std::string& title) {
  if (title.empty() || title.size() > 255 || title == "." || title == "..") return false;
  return std::none_of(title.begin(), title.end(), IsForbiddenInTitle);
}

std::string LongNameRuleMessage(const std::string& typed) {
  return typed +
         " cannot be used as a file name.\n"
         "A file name has no folder in it and none of the characters \\ : * ?";
}

std::string ApplyDefaultExtension(const std::string& typed, const char* defaultExtension) {
  if (typed.empty()) return typed;
  // This comes before the test for any dot, which would return "notes." unchanged. Only one dot
  // goes: "a.." becomes "a.".
  if (typed.back() == '.') return typed.substr(0, typed.size() - 1);
  if (typed.find('.') != std::string::npos) return typed;
  if (defaultExtension == nullptr || *defaultExtension == '\0') return typed;
  return typed + "." + defaultExtension;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string ParentFolder(const std::string& folder) {
  std::string trimmed = folder;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const size_t slash = trimmed.rfind('/');
  // A relative name with no slash has no parent to give, so it comes back itself.
  if (slash == std::string::npos) return trimmed;
  // For "/docs" the substr below would be empty, not the root.
  if (slash == 0) return "/";
  return trimmed.substr(0, slash);
}

SplitName SplitAtLastSlash(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  // The root is kept as "/", so "/a.txt" differs from a bare "a.txt", whose folder is empty.
  // "docs/" gives an empty name.
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

PathOffsets OffsetsOf(const std::string& fullPath) {
  PathOffsets offsets;
  const size_t slash = fullPath.rfind('/');
  offsets.title = static_cast<unsigned>(slash == std::string::npos ? 0 : slash + 1);
  const size_t dot = fullPath.rfind('.');
  // A dot before the title belongs to a folder. "/v1.2/notes" has title 6 and extension 11, its
  // length; "/v1.2/notes.txt" has extension 12.
  offsets.extension = static_cast<unsigned>(
      dot == std::string::npos || dot < offsets.title ? fullPath.size() : dot + 1);
  return offsets;
}

FolderListing ListFolder(const std::string& folder) {
  FolderListing listing;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return listing;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    // A failure half-way keeps the entries read so far, which are still sorted below.
    if (error) break;
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    // An entry whose type cannot be read lands in neither list and does not end the listing. Both
    // checks follow symbolic links, so a link to a folder is listed as a folder.
    std::error_code statError;
    if (it->is_directory(statError)) {
      listing.folders.push_back(name);
    } else if (it->is_regular_file(statError)) {
      listing.files.push_back(name);
    }
  }
  std::sort(listing.folders.begin(), listing.folders.end(), LessIgnoringCase);
  std::sort(listing.files.begin(), listing.files.end(), LessIgnoringCase);
  return listing;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// True for whatever exists at the path, a folder included; a check that fails counts as absent.
bool IsExistingFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace win::commdlg
