// Where Tessary's programs keep what they can always make again (font
// matches, the default word list, which puzzles are complete): the folder
// tessary in $XDG_CACHE_HOME, or in ~/.cache when that is not set.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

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

// Replaces the file `name` of the cache folder `folder` with `bytes`,
// written whole beside it and renamed there, so that a reader (another
// instance too) sees the old file or the new one, never half. Temporary
// files of writes killed before their rename ("NAME.tmp~XXXXXX") are taken
// away once a minute old. A cache is only ever a shortcut: false when the
// file could not be written, and nothing else is done about it.
inline bool ReplaceCacheFile(const std::string& folder, const char* name, std::string_view bytes) {
  const std::string prefix = std::string(name) + ".tmp~";
  if (DIR* listing = opendir(folder.c_str())) {
    const time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(listing)) {
      if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
      const std::string leftover = folder + "/" + entry->d_name;
      struct stat st;
      if (lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > 60)
        unlink(leftover.c_str());
    }
    closedir(listing);
  }
  std::string temporary = folder + "/" + prefix + "XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool written = true;
  for (size_t done = 0; written && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) written = false;
  const std::string path = folder + "/" + name;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace win::kernel
