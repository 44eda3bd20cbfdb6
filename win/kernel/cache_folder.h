// Where Tessary's programs keep what they can always make again (font
// matches, the default word list, which puzzles are complete): the folder
// tessary in $XDG_CACHE_HOME, or in ~/.cache when that is not set.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace win::kernel {

// The folder's path; empty when neither variable names an absolute folder.
inline std::string CacheFolderPath() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/tessary";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/tessary";
  return std::string();
}

// The folder, made (with its parent) when missing; empty when there is no
// place for it.
inline std::string MadeCacheFolder() {
  const std::string folder = CacheFolderPath();
  if (folder.empty()) return folder;
  mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
  mkdir(folder.c_str(), 0700);
  struct stat st;
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? folder : std::string();
}

}  // namespace win::kernel
