// Setting up the grid's geometry and painting it: lines, numbers, cells.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"

void SetPzlCoor(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  int16_t w = static_cast<int16_t>(GetDeviceCaps(dc, HORZRES));
  int16_t h = static_cast<int16_t>(GetDeviceCaps(dc, VERTRES));
  ReleaseDC(hwnd, dc);
  GridGeometry(w, h, NumSqs, &X, &Y, &SqW, &SpL);
  ForgetSelection();

  // A resumed solution brings its own working grid.
  if (!(TASK == TaskSolve && szSolName[0] != '\0')) {
    std::free(AnswerPtr);
    AnswerPtr = AllocateGrid(NumSqs);
    if (AnswerPtr != nullptr) std::memset(AnswerPtr, ' ', static_cast<size_t>(NumSqs * NumSqs));
  }
  if (TASK == TaskSolve) {
    std::free(SolAnswerPtr);
    SolAnswerPtr = AllocateGrid(NumSqs);
  }
}

namespace {

// The answer letters' font, from GenerateTextFont to ReleaseTextFont.
HFONT TextFont = 0;

// The grid is drawn only while this program is the one the user works in:
// the main window or one of its dialogs is active.
bool ProgramIsActive(HWND hwnd) {
  HWND active = GetActiveWindow();
  if (active == 0) return false;
  return active == hwnd || GetParent(active) == hwnd || GetWindow(active, GW_OWNER) == hwnd;
}

void DrawGridLines(HDC dc, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  SelectObject(dc, pen);
  const int side = NumSqs * SqW;
  for (int k = 0; k <= NumSqs; k++) {
    MoveTo(dc, X, Y + k * SqW);
    LineTo(dc, X + side, Y + k * SqW);
  }
  for (int k = 0; k <= NumSqs; k++) {
    MoveTo(dc, X + k * SqW, Y);
    LineTo(dc, X + k * SqW, Y + side);
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

}  // namespace

void CrossWrd_OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (displaybox == 1 && ProgramIsActive(hwnd)) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    COLORREF textColour = GetSysColor(COLOR_WINDOWTEXT);
    SetTextColor(dc, textColour);
    cf.rgbColors = textColour;

    SetRect(&PuzzleRect, X, Y, X + NumSqs * SqW, Y + NumSqs * SqW);
    RECT overlap;
    if (IntersectRect(&overlap, &PuzzleRect, &ps.rcPaint)) {
      DrawGridLines(dc, textColour);
      if (shadethesquares != 1) {
        if (SquaresAreNumbered) NumberTheSquares(dc);
        WriteAllText(dc, hwnd);
        PaintSelection(dc);
      }
      puzzledisplayed = 1;
    }
  }
  EndPaint(hwnd, &ps);
  // The empty grid of a new size has been shown: the marking of blackened
  // squares begins.
  if (shadethesquares == 1) PostMessage(hwnd, WM_COMMAND, CmdShadingPanel, 0);
}

void NumberTheSquares(HDC dc) {
  Numberlf.lfHeight = NumberFontHeight(SqW);
  Numberlf.lfWidth = 0;
  Numberlf.lfEscapement = 0;
  Numberlf.lfOrientation = 0;
  Numberlf.lfWeight = FW_NORMAL;
  Numberlf.lfItalic = 0;
  Numberlf.lfUnderline = 0;
  Numberlf.lfStrikeOut = 0;
  Numberlf.lfCharSet = ANSI_CHARSET;
  Numberlf.lfOutPrecision = OUT_STRING_PRECIS;
  Numberlf.lfClipPrecision = CLIP_STROKE_PRECIS;
  Numberlf.lfQuality = DRAFT_QUALITY;
  Numberlf.lfPitchAndFamily = 0;
  std::memset(Numberlf.lfFaceName, 0, sizeof Numberlf.lfFaceName);

  HFONT numberFont = CreateFontIndirect(&Numberlf);
  HGDIOBJ previous = SelectObject(dc, numberFont);
  GetTextMetrics(dc, &tm);
  for (int k = 0; k + 2 < NumLocSize; k += 3) {
    int16_t number = NumberedLocations[k];
    int16_t row = NumberedLocations[k + 1];
    int16_t column = NumberedLocations[k + 2];
    RECT r;
    r.left = static_cast<int16_t>(X + column * SqW + 2);
    r.top = static_cast<int16_t>(Y + row * SqW + 1);
    r.right = static_cast<int16_t>(r.left + SqW - 2);
    r.bottom = static_cast<int16_t>(r.top + tm.tmHeight + tm.tmExternalLeading);
    char digits[8];
    int count = std::snprintf(digits, sizeof digits, "%d", number);
    DrawText(dc, digits, count, &r, DT_SINGLELINE | DT_LEFT | DT_TOP);
  }
  SelectObject(dc, previous);
  DeleteObject(numberFont);
}

void WriteAllText(HDC dc, HWND hwnd) {
  HFONT kept = GenerateTextFont(dc);
  // The painter stores the window-text colour into cf first, so letters
  // always appear in it, whatever colour the font dialog offered.
  SetTextColor(dc, cf.rgbColors);
  if (AnswerPtr != nullptr) {
    for (int y = 0; y < NumSqs; y++) {
      for (int x = 0; x < NumSqs; x++) {
        const char* cell = AnswerPtr + y * NumSqs + x;
        const int squareLeft = X + x * SqW;
        const int squareTop = Y + y * SqW;
        RECT r;
        if (*cell == '$') {
          SetRect(&r, squareLeft, squareTop, squareLeft + SqW, squareTop + SqW);
          InvertRect(dc, &r);
        } else {
          r.left = static_cast<int16_t>(squareLeft + 1);
          r.top = LetterTop(static_cast<int16_t>(squareTop), SqW);
          r.right = static_cast<int16_t>(r.left + SqW - 2);
          r.bottom = static_cast<int16_t>(squareTop + SqW - 1);
          DrawText(dc, cell, 1, &r, DT_SINGLELINE | DT_CENTER | DT_BOTTOM);
        }
      }
    }
  }
  // The caret goes back to the square of the clue chosen in the clue list.
  if (OldRow != -1 && TASK != TaskSolve) SetColorBack(hwnd);
  ReleaseTextFont(dc, kept);
}

HFONT GenerateTextFont(HDC dc) {
  Puzzlelf.lfHeight = LetterFontHeight(SqW);
  Puzzlelf.lfWidth = 0;
  Puzzlelf.lfUnderline = 0;
  Puzzlelf.lfQuality = DRAFT_QUALITY;
  TextFont = CreateFontIndirect(&Puzzlelf);
  HFONT kept = SelectObject(dc, TextFont);
  GetTextMetrics(dc, &tm);
  // A face that cannot be made this small: let the font mapper choose one.
  if (tm.tmHeight > Puzzlelf.lfHeight) {
    Puzzlelf.lfCharSet = ANSI_CHARSET;
    Puzzlelf.lfPitchAndFamily = 0;
    std::memset(Puzzlelf.lfFaceName, 0, sizeof Puzzlelf.lfFaceName);
    SelectObject(dc, kept);
    DeleteObject(TextFont);
    TextFont = CreateFontIndirect(&Puzzlelf);
    SelectObject(dc, TextFont);
  }
  return kept;
}

void ReleaseTextFont(HDC dc, HFONT kept) {
  SelectObject(dc, kept);
  DeleteObject(TextFont);
  TextFont = 0;
}
