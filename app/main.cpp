// The program on a real X display.
#include <cstdio>

#include "app/crosswrd.h"

int main() {
  char reason[256] = "";
  if (!UseX11Host(reason, sizeof reason)) {
    std::fprintf(stderr, "tessary: %s\n", reason);
    return 1;
  }
  RegisterTessaryResources();
  return WINMAIN(GetProgramInstance(), 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
}
