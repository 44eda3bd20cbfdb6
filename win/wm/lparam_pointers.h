// Pointers carried in an LPARAM.
#pragma once

#include "win/types.h"

// LPARAM keeps its Win16 32 bits, too narrow for a pointer of this machine, so
// a pointer travels as a number from the window manager's table: a pointer
// converted again soon after gives the same number, null gives 0. The
// receiver turns the number back; a number the table does not know gives null.
// The table is a ring of win::wm::kPointerSlots recent pointers.
LPARAM PointerToLParam(const void* p);
void* LParamToPointer(LPARAM lParam);
template <typename T>
inline T* LParamTo(LPARAM lParam) {
  return static_cast<T*>(LParamToPointer(lParam));
}
