// The data directory: every puzzle, solution and list file lives there.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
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

BOOL SetDataDirectory(LPSTR problem, int size) {
  if (problem != nullptr && size > 0) problem[0] = '\0';
  // There are no drive letters here, so the temporary-files drive no longer
  // names the directory; it is still asked for, as at every start.
  GetTempDrive(0);
  char wanted[ThePathSize];
  std::string why;
  if (!MakeDataPath(wanted, sizeof wanted)) {
    std::snprintf(wanted, sizeof wanted, "%s", "~/.local/share/tessary");
    why = "neither XDG_DATA_HOME nor HOME names a folder for it";
  } else {
    std::error_code error;
    std::filesystem::create_directories(wanted, error);
    if (error) {
      why = error.message();
    } else if (_chdir(wanted) != 0) {
      why = std::strerror(errno);
    } else {
      std::snprintf(ThePath, ThePathSize, "%s", wanted);
      return TRUE;
    }
  }
  // The files are then read and written in the current directory, and
  // ThePath names that one, so that no message names a folder where a
  // file is not.
  if (_getcwd(ThePath, ThePathSize) == nullptr) std::snprintf(ThePath, ThePathSize, "%s", ".");
  if (problem != nullptr && size > 0)
    std::snprintf(problem, static_cast<size_t>(size),
                  "The data folder %s cannot be made: %s. Puzzles and solutions are read and "
                  "saved in %s instead.",
                  wanted, why.c_str(), ThePath);
  return FALSE;
}
