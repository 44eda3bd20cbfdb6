// The program on a real X display.
#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "res/res.h"
#include "win/windows.h"

namespace {

const char Usage[] =
    "Usage: tessary [--help | --version]\n"
    "\n"
    "Builds crossword puzzles, solves them on screen and prints them, in one\n"
    "window on the X display $DISPLAY names. Puzzles are kept in\n"
    "$XDG_DATA_HOME/tessary (~/.local/share/tessary). See tessary(6).\n";

}  // namespace

int main(int argc, char** argv) {
  // Asking the program what it is needs no display.
  if (argc > 1) {
    // The count is tested too, so an extra argument after the option falls through to the error
    // message and exit code 2.
    if (std::strcmp(argv[1], "--version") == 0 && argc == 2) {
      std::printf("tessary %s\n", TESSARY_VERSION);
      return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0 && argc == 2) {
      std::fputs(Usage, stdout);
      return 0;
    }
    std::fprintf(stderr, "tessary: unknown argument %s\n%s", argv[1], Usage);
    return 2;
  }
  // Starts as an empty string, so it can be printed even if no reason is written. A display
  // failure exits with 1, a bad argument with 2.
  char reason[256] = "";
  if (!UseX11Host(reason, sizeof reason)) {
    std::fprintf(stderr, "tessary: %s\n", reason);
    return 1;
  }
  RegisterTessaryResources();
  // The command line is empty because any argument has already ended the program above.
  return WINMAIN(GetProgramInstance(), 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
}
