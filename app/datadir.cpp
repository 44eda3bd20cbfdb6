// The data directory: every puzzle, solution and list file lives there.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/crosswrd.h"

BOOL MakeDataPath(LPSTR path, int size) {
  if (path == nullptr || size <= 0) return FALSE;
  path[0] = '\0';
  int length;
  // A relative XDG_DATA_HOME is ignored, as the base-directory rules say.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') {
    length = std::snprintf(path, static_cast<size_t>(size), "%s/tessary", dataHome);
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return FALSE;
    length = std::snprintf(path, static_cast<size_t>(size), "%s/.local/share/tessary", home);
  }
  if (length < 0 || length >= size) {
    path[0] = '\0';
    return FALSE;
  }
  return TRUE;
}

void SetDataDirectory() {
  // There are no drive letters here, so the temporary-files drive no longer
  // names the directory; it is still asked for, as at every start.
  GetTempDrive(0);
  if (!MakeDataPath(ThePath, ThePathSize)) return;
  // A directory that cannot be made is not reported: the files are then
  // read and written wherever the program runs.
  std::error_code ignored;
  std::filesystem::create_directories(ThePath, ignored);
  _chdir(ThePath);
}
