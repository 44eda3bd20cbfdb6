/*
 * Picks the folder for printed PDFs and builds the names to try in it. Each source for the folder
 * is read afresh on every call, and an unusable one yields an empty string that lets the next take
 * over; the home folder, last in line, is returned without a check that it exists. Names are built
 * as text alone, so finding a free number is left to the caller.
 */
#include "win/printers/documents_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

#include "win/kernel/cp1252.h"
#include "win/kernel/regular_file.h"

namespace win::printers {

namespace {

bool IsFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Home() {
  const char* home = std::getenv("HOME");
  return home && home[0] == '/' ? home : "";
}

// user-dirs.dirs names a few folders in as many lines.
constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;

// XDG_DOCUMENTS_DIR="$HOME/Documents" from user-dirs.dirs; only "$HOME/..."
// and absolute paths are meaningful there. A user-dirs.dirs that is no
// ordinary file (a named pipe, a device) or is far too long names none.
std::string FromUserDirs() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string base = config && config[0] == '/' ? config : Home() + "/.config";
  std::string bytes;
  if (kernel::ReadRegularFile(base + "/user-dirs.dirs", kMaxUserDirsBytes, "a user-dirs file",
                              &bytes)
          .refusal != kernel::ReadRefusal::None)
    return "";
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // A last line without a newline takes all that is left, which ends the loop.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    if (!line.starts_with(kKey)) continue;
    std::string value(line.substr(kKey.size()));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
    // The first line with the key decides, even when its value is unusable.
    return value.empty() || value[0] != '/' ? "" : value;
  }
  return "";
}

}  // namespace

std::string DocumentsFolder() {
  const char* env = std::getenv("XDG_DOCUMENTS_DIR");
  if (env && env[0] == '/' && IsFolder(env)) return env;
  const std::string named = FromUserDirs();
  if (IsFolder(named)) return named;
  return Home();
}

std::string NumberedPdfPath(const std::string& folder, const std::string& docName, int attempt) {
  std::string name;
  for (const char c : docName) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Compared unsigned, so that Cp1252 letters from 0x80 up are not taken for control characters.
    name += byte < 0x20 || c == '/' || c == '\\' ? '_' : c;
  }
  // No hidden files, no "." or "..".
  while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(0, 1);
  // After the stripping, which can leave nothing: ".." on attempt 2 gives "Untitled (2).pdf",
  // while "../a" gives "_a (2).pdf".
  if (name.empty()) name = "Untitled";
  if (attempt > 1) name += " (" + std::to_string(attempt) + ")";
  return folder + "/" + kernel::Cp1252ToUtf8(name) + ".pdf";
}

}  // namespace win::printers
