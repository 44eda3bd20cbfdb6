// The kernel's string helpers, tolerant of null pointers as the Windows ones.
#include <cstring>

#include "win/kernel/kernel.h"

int lstrlen(LPCSTR lpString) {
  if (lpString == nullptr) return 0;
  return static_cast<int>(std::strlen(lpString));
}

LPSTR lstrcpy(LPSTR lpDest, LPCSTR lpSrc) {
  if (lpDest == nullptr || lpSrc == nullptr) return nullptr;
  std::memmove(lpDest, lpSrc, std::strlen(lpSrc) + 1);
  return lpDest;
}
