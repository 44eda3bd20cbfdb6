// The routines every room uses (state/state.h).
#include <cstdio>
#include <cstring>

#include "state/crosswrd.h"
#include "state/state.h"

void DestroyChild(int slot) {
  if (child[slot] != 0) DestroyWindow(child[slot]);
  // Handles are small numbers that a later window may get again: an empty
  // slot must not name it.
  child[slot] = 0;
}

void PutUpTaskSign(HWND hwnd) {
  char taskWord[30];
  std::memset(taskWord, 0, sizeof taskWord);
  std::memset(bfr, 0, sizeof bfr);
  if (TASK == TaskNone) {
    std::snprintf(bfr, sizeof bfr, "%s", szAppName);
  } else if (szFileName[0] != '\0') {
    if (TASK == TaskNewPuzzle) {
      std::snprintf(taskWord, sizeof taskWord, "NEW PUZZLE");
    } else if (TASK == TaskEditPuzzle) {
      std::snprintf(taskWord, sizeof taskWord, "EDITING");
    } else if (TASK == TaskSolve) {
      std::snprintf(taskWord, sizeof taskWord, "SOLVING");
    }
    // A name field of a list file may fill all 14 bytes without a NUL.
    std::snprintf(bfr, sizeof bfr, "%s:  %.14s", taskWord, szFileName);
  } else {
    std::snprintf(bfr, sizeof bfr, "NEW PUZZLE:  (untitled)");
  }
  SetWindowText(hwnd, bfr);
}

namespace {

ShellHooks Hooks;

}  // namespace

void SetShellHooks(const ShellHooks& hooks) { Hooks = hooks; }

void ForgetFill(HWND hwnd) {
  if (Hooks.forgetFill != nullptr) Hooks.forgetFill(hwnd);
}

void NoteTypedSquare(HWND hwnd, int square) {
  if (Hooks.noteTypedSquare != nullptr) Hooks.noteTypedSquare(hwnd, square);
}

void SetPublishItems(HWND hwnd, UINT state) {
  if (Hooks.setPublishItems != nullptr) Hooks.setPublishItems(hwnd, state);
}
