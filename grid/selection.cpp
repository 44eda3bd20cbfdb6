// The selection of a rectangle of squares while a puzzle is built or
// edited: Shift+arrow keys and a drag of the mouse make it, Escape, a plain
// arrow key and a click drop it. It never changes what a key or a click
// does to the caret or the letters; it only marks squares for Fill
// Selection, drawn as a frame along the rectangle's edge so that the
// letters and numbers inside stay as they are.
#include <algorithm>

#include "grid/grid.h"
#include "state/crosswrd.h"

namespace {

// A rectangle of squares chosen with Shift+arrow keys or a drag while a
// puzzle is built or edited: SelectionShown 1 while there is one.
int16_t SelectionShown = 0;

// SelectionDrag is 1 while the left button, pressed on the grid, is held;
// the selection runs from the anchor square to the other corner.
int16_t SelectionDrag = 0;
int16_t SelAnchorRow = 0, SelAnchorCol = 0, SelEndRow = 0, SelEndCol = 0;

bool LettersAreTyped() {
  return (TASK == TaskNewPuzzle || TASK == TaskEditPuzzle) && SquaresAreNumbered != 0 &&
         makingshade == 0 && puzzledisplayed != 0 && AnswerPtr != nullptr && NumSqs > 0 && SqW > 0;
}

// The frame's width: enough to be seen beside the grid lines.
int FrameWidth() { return std::max(3, SqW / 12); }

void RepaintSelection(HWND hwnd) {
  RECT r;
  const int margin = FrameWidth();
  SetRect(&r, X - margin, Y - margin, X + NumSqs * SqW + margin, Y + NumSqs * SqW + margin);
  InvalidateRect(hwnd, &r, TRUE);
}

bool IsArrow(UINT vk) { return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN; }

}  // namespace

BOOL GridSelection(int16_t* top, int16_t* left, int16_t* bottom, int16_t* right) {
  if (SelectionShown == 0 || !LettersAreTyped()) return FALSE;
  const int16_t last = static_cast<int16_t>(NumSqs - 1);
  *top = std::clamp(std::min(SelAnchorRow, SelEndRow), int16_t{0}, last);
  *bottom = std::clamp(std::max(SelAnchorRow, SelEndRow), int16_t{0}, last);
  *left = std::clamp(std::min(SelAnchorCol, SelEndCol), int16_t{0}, last);
  *right = std::clamp(std::max(SelAnchorCol, SelEndCol), int16_t{0}, last);
  return TRUE;
}

void DropSelection(HWND hwnd) {
  SelectionDrag = 0;
  if (SelectionShown == 0) return;
  SelectionShown = 0;
  if (hwnd != 0 && puzzledisplayed != 0) RepaintSelection(hwnd);
}

void ForgetSelection() {
  SelectionShown = 0;
  SelectionDrag = 0;
}

void SelectAfterKey(HWND hwnd, UINT vk, BOOL shift, int16_t fromRow, int16_t fromCol, int16_t toRow,
                    int16_t toCol) {
  if (!LettersAreTyped()) return;
  if (IsArrow(vk) && shift) {
    if (SelectionShown == 0) {
      SelAnchorRow = fromRow;
      SelAnchorCol = fromCol;
    }
    SelectionShown = 1;
    SelEndRow = toRow;
    SelEndCol = toCol;
    RepaintSelection(hwnd);
  } else if (IsArrow(vk) || vk == VK_ESCAPE) {
    DropSelection(hwnd);
  }
}

void SelectFromClick(int16_t row, int16_t col) {
  if (!LettersAreTyped()) return;
  SelectionDrag = 1;
  SelAnchorRow = row;
  SelAnchorCol = col;
}

void CrossWrd_OnMouseMove(HWND hwnd, int16_t x, int16_t y, UINT keyFlags) {
  if (SelectionDrag == 0) return;
  if (!(keyFlags & MK_LBUTTON) || !LettersAreTyped()) {
    SelectionDrag = 0;
    return;
  }
  // Beyond the grid, the nearest square.
  const int last = NumSqs - 1;
  const int16_t col = static_cast<int16_t>(std::clamp((x - X) / SqW, 0, last));
  const int16_t row = static_cast<int16_t>(std::clamp((y - Y) / SqW, 0, last));
  if (SelectionShown == 0 && row == SelAnchorRow && col == SelAnchorCol) return;
  if (SelectionShown != 0 && row == SelEndRow && col == SelEndCol) return;
  SelectionShown = 1;
  SelEndRow = row;
  SelEndCol = col;
  RepaintSelection(hwnd);
}

void CrossWrd_OnLButtonUp(HWND /*hwnd*/, int16_t /*x*/, int16_t /*y*/, UINT /*keyFlags*/) {
  SelectionDrag = 0;
}

void PaintSelection(HDC dc) {
  int16_t top = 0, left = 0, bottom = 0, right = 0;
  if (!GridSelection(&top, &left, &bottom, &right)) return;
  const int width = FrameWidth();
  const int inner = width / 2;
  // Centred on the grid lines round the rectangle.
  const int x0 = X + left * SqW - inner, y0 = Y + top * SqW - inner;
  const int x1 = X + (right + 1) * SqW - inner + width, y1 = Y + (bottom + 1) * SqW - inner + width;
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
  RECT edge;
  SetRect(&edge, x0, y0, x1, y0 + width);
  FillRect(dc, &edge, brush);
  SetRect(&edge, x0, y1 - width, x1, y1);
  FillRect(dc, &edge, brush);
  SetRect(&edge, x0, y0, x0 + width, y1);
  FillRect(dc, &edge, brush);
  SetRect(&edge, x1 - width, y0, x1, y1);
  FillRect(dc, &edge, brush);
  DeleteObject(brush);
}

BOOL SelectionStands() { return SelectionShown != 0; }
