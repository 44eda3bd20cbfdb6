// The current directory and the temporary-files drive.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "win/kernel/kernel.h"

int _chdir(LPCSTR path) {
  if (path == nullptr || *path == '\0') return -1;
  return chdir(path) == 0 ? 0 : -1;
}

LPSTR _getcwd(LPSTR buffer, int maxlen) {
  if (buffer == nullptr || maxlen <= 0) return nullptr;
  std::string cwd(PATH_MAX, '\0');
  if (getcwd(cwd.data(), cwd.size()) == nullptr) return nullptr;
  size_t length = std::strlen(cwd.c_str());
  if (length + 1 > static_cast<size_t>(maxlen)) return nullptr;
  std::memcpy(buffer, cwd.c_str(), length + 1);
  return buffer;
}

// There are no drive letters here: the one disk is drive C.
BYTE GetTempDrive(char /*cDrive*/) { return 'C'; }
