// Choosing where pixels and input come from, before WinMain-style start.
#pragma once

#include "win/types.h"

// Opens the X display named by $DISPLAY and makes it the screen. Returns
// FALSE, with the reason in lpReason, when there is no display.
BOOL UseX11Host(LPSTR lpReason, int nReasonSize);
// The instance handle the program passes around as hInstance.
HINSTANCE GetProgramInstance();
