// Choosing the font of the answer letters (command 3028).
#include "app/app.h"
#include "state/crosswrd.h"

void ChooseAnswerFont(HWND hwnd) {
  POINT caret = {0, 0};
  GetCaretPos(&caret);
  HWND focus = GetFocus();
  if (ChooseFont(&cf)) InvalidateRect(hwnd, nullptr, TRUE);
  SetFocus(focus);
  // The dialog took the caret with the focus; the grid gets a new one where
  // the old one stood.
  if (focus == Mainwnd) {
    CreateCaret(Mainwnd, 0, SqW / 6, SqW);
    SetCaretPos(caret.x, caret.y);
    ShowCaret(Mainwnd);
  }
}
