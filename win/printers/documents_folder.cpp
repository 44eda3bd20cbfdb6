/*
 * Chooses the folder for PDF files and builds their names. The folder is looked for in the
 * environment, then in the user's configuration file, then falls back to home. The file name is
 * pure text work: the disk is not consulted, so moving on to the next attempt number is up to the
 * caller.
 */
#include "win/printers/documents_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "win/kernel/cp1252.h"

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

// XDG_DOCUMENTS_DIR="$HOME/Documents" from user-dirs.dirs; only "$HOME/..."
// and absolute paths are meaningful there.
std::string FromUserDirs() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string base = config && config[0] == '/' ? config : Home() + "/.config";
  std::ifstream in(base + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    // The key must start the line, which passes over commented and indented entries; the first
    // match decides, whatever its value.
    if (line.rfind(kKey, 0) != 0) continue;
    std::string value = line.substr(kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // With HOME=/home/u, "$HOME/Documents" loses its first five characters and becomes
    // "/home/u/Documents".
    if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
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
    // Where char is signed, Windows-1252 bytes from 0x80 up are negative; without the cast
    // accented letters would pass for control characters and become "_".
    const unsigned char byte = static_cast<unsigned char>(c);
    name += byte < 0x20 || c == '/' || c == '\\' ? '_' : c;
  }
  // No hidden files, no "." or "..".
  while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(0, 1);
  if (name.empty()) name = "Untitled";
  // Added after the fallback name, so a title of "..." gives "Untitled (2)" on the second attempt.
  if (attempt > 1) name += " (" + std::to_string(attempt) + ")";
  return folder + "/" + kernel::Cp1252ToUtf8(name) + ".pdf";
}

}  // namespace win::printers
