// The routines every room of the program uses: the child slots, the main
// window's title, the width of a panel's text box, and what the shell is
// told when a lower room changes the puzzle under it.
#pragma once

#include <cstdint>

#include "win/windows.h"

// Destroys the window of a child slot and marks the slot empty.
void DestroyChild(int slot);
// The main window's title: the program's name, or the task and the
// puzzle's name.
void PutUpTaskSign(HWND hwnd);
// The width of a framed text box (border pixels included) that holds text
// word-wrapped in at most `lines` lines: `width`, or wider as needed.
int16_t BoxWidthForLines(HDC dc, LPCSTR text, int16_t width, int lines);

// ---- what the shell is told ----
// The grid and the clue list call these; the shell (app/), which keeps the
// fill's memory and the Publish menu, registers its routines in WINMAIN.
// Until then each of them does nothing.
struct ShellHooks {
  void (*forgetFill)(HWND hwnd) = nullptr;
  void (*noteTypedSquare)(HWND hwnd, int square) = nullptr;
  void (*setPublishItems)(HWND hwnd, UINT state) = nullptr;
};
void SetShellHooks(const ShellHooks& hooks);
// A new grid is on screen: no fill of an earlier one can be undone.
void ForgetFill(HWND hwnd);
// The maker typed a letter on square `square` (row * NumSqs + column): it
// is the maker's now, not a fill's.
void NoteTypedSquare(HWND hwnd, int square);
// The Publish menu's commands: MF_ENABLED or MF_GRAYED.
void SetPublishItems(HWND hwnd, UINT state);
