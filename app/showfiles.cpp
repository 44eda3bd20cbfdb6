// The Program Files text: the files the program uses, and where they are.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/app.h"
#include "files/data_folder.h"

namespace {

constexpr int ShowFilesSize = 1024;
char showfilebfr[ShowFilesSize] = "";

// The text and its layout as the program has always shown them; the
// program's own file and the data directory are filled in, since both
// differ from one installation to another and the text tells the user what
// to delete to remove the program.
const char ShowFilesTemplate[] =
    "%.*s -- this program\n"
    "puzzlist.txt -- puzzle name list\n"
    "solvlist.txt -- solution name list\n"
    "\n"
    "OTHERS:\n"
    "User-named puzzles\n"
    "User-named solutions\n"
    "\n"
    "Note: %.*s is in\n"
    "a user-chosen directory.\n"
    "      All other files are\n"
    "in the '%.*s' directory.\n"
    "Delete the above to completely\n"
    "remove this program";

// The name of the file the program was started from.
std::string ProgramFileName() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || exe.filename().empty()) return "tessary";
  return exe.filename().string();
}

}  // namespace

const char* MakeShowFilesText() {
  const std::string program = ProgramFileName();
  // Both fit the buffer whole: the data directory has at most 79
  // characters, and a file name at most 255.
  const int name = static_cast<int>(program.size() < 255 ? program.size() : 255);
  std::snprintf(showfilebfr, sizeof showfilebfr, ShowFilesTemplate, name, program.c_str(), name,
                program.c_str(), ThePathSize - 1, ThePath);
  return showfilebfr;
}
