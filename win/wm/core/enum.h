// Looking windows up from outside a window procedure: the scenario harness
// finds message boxes, controls and their classes through these.
#pragma once

#include "win/types.h"

// Fills out with the handles of the top-level windows, top of the z-order
// first, at most max of them; returns how many there are in all (which may
// be more than max).
int EnumTopLevelWindows(HWND* out, int max);

// Copies the window's class name (as registered, e.g. "button" or
// "#messagebox") into lpClassName, at most nMaxCount - 1 bytes and a NUL;
// returns the bytes copied, 0 for a window that does not exist.
int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount);
