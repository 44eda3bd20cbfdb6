// The data directory: every puzzle, solution and list file lives there.
#include "files/data_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "win/kernel/kernel.h"

namespace {

// Where the data directory's path comes from: the variable that names it
// and the path itself, however long.
struct DataPathSource {
  const char* variable = nullptr;  // "XDG_DATA_HOME" or "HOME"; null for none
  std::string path;
};

DataPathSource FindDataPath() {
  DataPathSource source;
  // A relative XDG_DATA_HOME is ignored, as the base-directory rules say.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') {
    source.variable = "XDG_DATA_HOME";
    source.path = std::string(dataHome) + "/tessary";
    return source;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return source;
  source.variable = "HOME";
  source.path = std::string(home) + "/.local/share/tessary";
  return source;
}

// A path for a message: as text of the program's character set, and with
// its middle left out when it would not fit one line of a message box.
std::string ShownPath(const std::string& path) {
  constexpr size_t Longest = 80;
  std::string text(path.size() + 1, '\0');
  text.resize(
      static_cast<size_t>(PathToText(path.c_str(), text.data(), static_cast<int>(text.size()))));
  if (text.size() <= Longest) return text;
  return text.substr(0, Longest / 2 - 2) + "..." + text.substr(text.size() - (Longest / 2 - 1));
}

char thePathText[ThePathSize];

}  // namespace

char ThePath[ThePathSize] = "";
BOOL NoDataDirectory = FALSE;

BOOL MakeDataPath(LPSTR path, int size) {
  if (path == nullptr || size <= 0) return FALSE;
  path[0] = '\0';
  const DataPathSource source = FindDataPath();
  if (source.variable == nullptr || source.path.size() >= static_cast<size_t>(size)) return FALSE;
  std::memcpy(path, source.path.c_str(), source.path.size() + 1);
  return TRUE;
}

const char* ThePathText() {
  PathToText(ThePath, thePathText, sizeof thePathText);
  return thePathText;
}

BOOL SetDataDirectory(LPSTR problem, int size) {
  if (problem != nullptr && size > 0) problem[0] = '\0';
  NoDataDirectory = FALSE;
  // There are no drive letters here, so the temporary-files drive no longer
  // names the directory; it is still asked for, as at every start.
  GetTempDrive(0);
  char wanted[ThePathSize];
  std::string why;
  const DataPathSource source = FindDataPath();
  if (source.variable != nullptr && !MakeDataPath(wanted, sizeof wanted)) {
    // Too long to be held. The current directory is no folder the user
    // chose for the files, so none is used: nothing is read or written.
    NoDataDirectory = TRUE;
    ThePath[0] = '\0';
    if (problem != nullptr && size > 0)
      std::snprintf(problem, static_cast<size_t>(size),
                    "The data folder %s, named by %s, cannot be used: its path is too long "
                    "(%zu characters, at most %d). No puzzle or solution is read or saved "
                    "until %s names a folder with a shorter path.",
                    ShownPath(source.path).c_str(), source.variable, source.path.size(),
                    ThePathSize - 1, source.variable);
    return FALSE;
  }
  if (source.variable == nullptr) {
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
                  ShownPath(wanted).c_str(), why.c_str(), ThePathText());
  return FALSE;
}
