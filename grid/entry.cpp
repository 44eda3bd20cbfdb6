// Caret, keys and mouse clicks in the grid.
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "state/state.h"

namespace {

// The top-left pixel of the square a key last moved the caret to.
int16_t CurrentX = 0, CurrentY = 0;

// Fractions of a square, single-precision constants; a measure is their
// exact product (or sum) with whole pixels, truncated towards zero.
constexpr float BlankInset = 0.05f;
constexpr float NumberPart = 0.39f;
constexpr float LetterPart = 0.61f;

int16_t Truncate(double value) { return static_cast<int16_t>(value); }

bool IsOpen(const char* cells, int square) { return cells[square] != '$'; }

// The square a Tab or Shift+Tab search lands on from square s: n * n past
// the end, -1 before the start. Only the square before (left or above) is
// looked at, so a run of one square counts as an entry too.
int TabTarget(const char* cells, int n, int s, bool shift, int16_t dir) {
  const int total = n * n;
  if (!shift) {
    if (dir == 0) {
      int t = s + 1;
      while (t < total && IsOpen(cells, t) && t % n != n - 1) t++;
      if (t < total) t++;
      while (t < total && !IsOpen(cells, t)) t++;
      return t;
    }
    for (int t = s + 1; t < total; t++) {
      if (IsOpen(cells, t) && (t < n || cells[t - n] == '$')) return t;
    }
    return total;
  }
  if (s == 0) return total;
  for (int t = s - 1; t >= 0; t--) {
    if (!IsOpen(cells, t)) continue;
    const bool starts =
        dir == 0 ? (t % n == 0 || cells[t - 1] == '$') : (t < n || cells[t - n] == '$');
    if (starts) return t;
  }
  return -1;
}

void InvertSquare(HDC dc, int square) {
  const int left = X + (square % NumSqs) * SqW;
  const int top = Y + (square / NumSqs) * SqW;
  RECT r;
  SetRect(&r, left, top, left + SqW, top + SqW);
  InvertRect(dc, &r);
}

// Writes the letter ch into the open square whose top-left pixel is
// (left, top).
void DrawLetter(HDC dc, int16_t left, int16_t top, char ch) {
  HFONT kept = GenerateTextFont(dc);
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, cf.rgbColors);

  // The old letter goes first. The whole letter area is filled, not only
  // the cells of the seven spaces, so that no part of a wider letter stays.
  const int16_t blankLeft =
      static_cast<int16_t>(left + Truncate(static_cast<double>(BlankInset) * SqW));
  const int16_t blankTop = Truncate(top + static_cast<double>(NumberPart) * SqW);
  RECT blank;
  SetRect(&blank, blankLeft, blankTop, left + SqW - 1,
          blankTop + Truncate(static_cast<double>(LetterPart) * SqW));
  ExtTextOut(dc, blankLeft, blankTop, ETO_CLIPPED | ETO_OPAQUE, &blank, "       ", 7, nullptr);

  RECT letter;
  SetRect(&letter, left + 2, LetterTop(top, SqW), left + SqW - 1, top + SqW - 1);
  DrawText(dc, &ch, 1, &letter, DT_SINGLELINE | DT_CENTER | DT_BOTTOM | DT_NOCLIP);

  ReleaseTextFont(dc, kept);
}

// Set while a typed letter moves the caret on with a key-down of its own.
bool TypingStep = false;

bool GridIsUp() { return puzzledisplayed != 0 && NumSqs > 0 && AnswerPtr != nullptr && SqW > 0; }

}  // namespace

void PutCaretOnSquare(HWND hwnd, int16_t row, int16_t col) {
  DestroyCaret();
  CreateCaret(hwnd, 0, SqW / 6, SqW);
  SetCaretPos(X + SpL + col * SqW, Y + row * SqW);
  ShowCaret(hwnd);
}

int16_t CaretStep(const char* cells, int16_t n, UINT vk, BOOL shift, BOOL shading, int16_t* px,
                  int16_t* py, int16_t* dir) {
  if (cells == nullptr || n <= 0) return StepInGrid;
  const int x0 = *px, y0 = *py;
  int x = x0, y = y0;
  int16_t step = StepInGrid;

  switch (vk) {
    case VK_UP:
      y--;
      break;
    case VK_DOWN:
      if (y < n - 1) y++;
      break;
    case VK_LEFT:
    case VK_BACK:
      x--;
      break;
    case VK_RIGHT:
      x++;
      break;
    case VK_HOME:
      x = 0;
      y = 0;
      break;
    case VK_END:
      x = n - 1;
      y = n - 1;
      break;
    case VK_TAB:
      if (shading) {
        // Row by row down (or up) column 0, and off the grid at either end.
        x = 0;
        y += shift ? -1 : 1;
        if (y == n || y == -1) {
          *dir = 1;
          y = y == n ? 0 : n - 1;
          step = StepOffGridEdge;
        }
      } else {
        const int t = TabTarget(cells, n, y0 * n + x0, shift != 0, *dir);
        y = t / n;
        x = t % n;
        if (y == n && x == 0) {
          if (*dir == 0) {
            // The down entries follow the across entries.
            *dir = 1;
            y = 0;
          } else {
            y = 0;
            step = StepPastLastEntry;
          }
        }
      }
      break;
    default:
      break;
  }

  // The bottom-right square does not wrap; the other edges wrap to the next
  // or previous row, and the top-left square stays.
  if ((x == n && y == n - 1) || (y == n && x == n - 1)) {
    x = n - 1;
    y = n - 1;
  }
  if (x == n && y < n) {
    x = 0;
    y++;
  }
  if ((x < 0 && y == 0) || (y < 0 && x == 0)) {
    x = 0;
    y = 0;
  }
  if (x < 0 && y >= 0) {
    x = n - 1;
    y--;
  }
  if (y < 0) y = 0;

  if (!shading) {
    const int p = y * n + x;
    int found = -1;
    if (vk == VK_LEFT || vk == VK_BACK) {
      for (int q = p; q >= 0 && found < 0; q--) {
        if (IsOpen(cells, q)) found = q;
      }
    } else {
      for (int q = p; q < n * n && found < 0; q++) {
        if (IsOpen(cells, q)) found = q;
      }
    }
    if (found < 0) {
      x = x0;
      y = y0;
    } else {
      x = found % n;
      y = found / n;
    }
  }
  *px = static_cast<int16_t>(x);
  *py = static_cast<int16_t>(y);
  return step;
}

void CaretSquare(int16_t* row, int16_t* col) {
  const int16_t n = NumSqs;
  POINT caret;
  GetCaretPos(&caret);
  int16_t x = caret.x > X + SpL ? static_cast<int16_t>((caret.x - SpL - X) / SqW) : 0;
  int16_t y = caret.y > Y ? static_cast<int16_t>((caret.y - Y) / SqW) : 0;
  // The caret's last place may have been in another window (a dialog's
  // field) and lie beyond the grid: it still has to name one of its squares.
  if (x > n - 1) x = static_cast<int16_t>(n - 1);
  if (y > n - 1) y = static_cast<int16_t>(n - 1);
  *row = y;
  *col = x;
}

void CrossWrd_OnKey(HWND hwnd, UINT vk, BOOL /*fDown*/, int16_t /*cRepeat*/, UINT /*flags*/) {
  if (!GridIsUp()) return;
  const int16_t n = NumSqs;

  // The current square is where the caret stands.
  int16_t y = 0, x = 0;
  CaretSquare(&y, &x);
  const int16_t fromRow = y, fromCol = x;

  const BOOL shift = GetKeyState(VK_SHIFT) < 0;
  const int16_t step = CaretStep(AnswerPtr, n, vk, shift, makingshade == 1, &x, &y, &direction);

  bool caretShown = true;
  if (step == StepPastLastEntry) {
    const bool withClues = TASK == TaskNewPuzzle || TASK == TaskEditPuzzle || TASK == TaskSolve;
    if (withClues && IsWindow(ClueLbH)) {
      DestroyCaret();
      direction = 0;
      // The heading row is selected before the list takes the focus, so
      // that the list's focus notification finds it and shows no caret.
      SendMessage(ClueLbH, LB_SETCURSEL, 0, 0);
      SetFocus(ClueLbH);
      caretShown = false;
    } else if (!withClues && LowestID != 0) {
      SetFocus(GetDlgItem(hwnd, LowestID));
    }
  } else if (step == StepOffGridEdge && LowestID != 0) {
    SetFocus(GetDlgItem(hwnd, LowestID));
  }

  CurrentX = static_cast<int16_t>(X + x * SqW);
  CurrentY = static_cast<int16_t>(Y + y * SqW);
  if (caretShown) PutCaretOnSquare(hwnd, y, x);
  // The step typing takes after a letter is no arrow key of the maker's.
  if (!TypingStep) SelectAfterKey(hwnd, vk, shift, fromRow, fromCol, y, x);
}

void CrossWrd_OnChar(HWND hwnd, UINT ch, int16_t /*cRepeat*/) {
  if (ch == VK_BACK || ch == VK_TAB || ch == VK_ESCAPE) return;
  if (GetKeyState(VK_CONTROL) < 0) return;
  if (!GridIsUp()) return;
  // "$" is the code of a blackened square: stored as a letter it would make
  // an open square count as blackened once the puzzle is numbered again
  // from its file, out of step with the clues saved for it. It is no letter
  // of any answer, so letter entry ignores it.
  if (makingshade != 1 && ch == '$') return;
  // Enter and the other control characters are no letters: stored, they
  // would sit invisibly in the grid and in the saved puzzle.
  if (makingshade != 1 && (ch < 0x20 || ch == 0x7F)) return;

  char letter = static_cast<char>(ch);
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');

  // The key-down of this keystroke has just put the square under the caret.
  const int n = NumSqs;
  const int16_t left = CurrentX, top = CurrentY;
  const int col = (left - X) / SqW, row = (top - Y) / SqW;
  if (col < 0 || col >= n || row < 0 || row >= n) return;
  const int k = row * n + col;

  // Typing runs left to right; after the bottom-right square it steps back.
  TypingStep = true;
  SendMessage(hwnd, WM_KEYDOWN, k == n * n - 1 ? VK_LEFT : VK_RIGHT, 1);
  TypingStep = false;

  HDC dc = GetDC(hwnd);
  HideCaret(hwnd);
  if (makingshade == 1) {
    const char code = AnswerPtr[k] == '$' ? ' ' : '$';
    AnswerPtr[k] = code;
    InvertSquare(dc, k);
    const int mirror = n * n - 1 - k;
    if (AutoMirror == 1 && mirror != k) {
      AnswerPtr[mirror] = code;
      InvertSquare(dc, mirror);
    }
  } else if (AnswerPtr[k] != '$') {
    changes++;
    DrawLetter(dc, left, top, letter);
    // The letter's blank may have covered a piece of the selection's frame.
    PaintSelection(dc);
    AnswerPtr[k] = letter;
    // The letter is the maker's now, not a fill's.
    NoteTypedSquare(hwnd, k);
  }
  ShowCaret(hwnd);
  ReleaseDC(hwnd, dc);
}

void CrossWrd_OnLButtonDown(HWND hwnd, BOOL /*fDoubleClick*/, int16_t x, int16_t y,
                            UINT /*keyFlags*/) {
  DestroyCaret();
  DropSelection(hwnd);
  // Where no grid is shown (the welcome screen keeps the size of a puzzle
  // cancelled while its squares were marked) a click places no caret.
  if (!GridIsUp()) return;
  const int n = NumSqs;
  if (x < X || x >= X + n * SqW || y < Y || y >= Y + n * SqW) return;
  // The focus comes first: a clue list that loses it destroys the caret.
  SetFocus(hwnd);
  PutCaretOnSquare(hwnd, static_cast<int16_t>((y - Y) / SqW), static_cast<int16_t>((x - X) / SqW));
  SelectFromClick(static_cast<int16_t>((y - Y) / SqW), static_cast<int16_t>((x - X) / SqW));
  if (OldCol >= 0) {
    OldRow = -1;
    OldCol = -1;
  }
}

void SetColorBack(HWND hwnd) {
  SetRectEmpty(&ClueSz);
  HWND list = GetDlgItem(hwnd, IdClueList);
  if (list != 0) GetWindowRect(list, &ClueSz);
  // Roughly into the main window's client coordinates.
  ClueSz.top = static_cast<int16_t>(ClueSz.top - GetSystemMetrics(SM_CYCAPTION) -
                                    GetSystemMetrics(SM_CYMENU));

  const int squareTop = Y + OldRow * SqW;
  const bool covered = X + OldCol * SqW + 2 > ClueSz.left &&
                       ClueSz.bottom > squareTop + static_cast<double>(NumberPart) * SqW + 1 &&
                       squareTop + SqW > ClueSz.top;
  if (covered) {
    DestroyCaret();
    return;
  }
  PutCaretOnSquare(hwnd, OldRow, OldCol);
}

void CurrentSquareCorner(int16_t* x, int16_t* y) {
  *x = CurrentX;
  *y = CurrentY;
}
