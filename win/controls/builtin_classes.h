// The registration of each built-in control class, called by
// RegisterBuiltinClasses.
#pragma once

#include <string>

#include "win/types.h"

namespace win::controls {

void RegisterStaticClass();
void RegisterButtonClass();

// The window's text as a string.
std::string WindowTextOf(HWND hwnd);

}  // namespace win::controls
