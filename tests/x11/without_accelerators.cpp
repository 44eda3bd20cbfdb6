// The program as a build that lacks its accelerator table: the rest is
// registered as the program does (with a menu of one command), so it warns
// "NO accelerators" while its main window is being created. Started by
// startup_warning.sh.
#include <cstdio>

#include "app/app.h"
#include "res/ids.h"
#include "res/res.h"
#include "win/windows.h"

int main() {
  char reason[256] = "";
  if (!UseX11Host(reason, sizeof reason)) {
    std::fprintf(stderr, "tessary_without_accelerators: %s\n", reason);
    return 1;
  }
  static const MenuItemTemplate fileItems[] = {{"E&xit", CmdExit, MF_ENABLED, nullptr, 0}};
  static const MenuItemTemplate menuBar[] = {{"&File", 0, MF_POPUP, fileItems, 1}};
  static const MenuTemplate menu = {"Menu", menuBar, 1};
  RegisterMenuResource(&menu);
  RegisterTessaryDialogs();
  return WINMAIN(GetProgramInstance(), 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
}
