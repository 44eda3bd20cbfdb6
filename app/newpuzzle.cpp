// Building a new puzzle: the size panel and the blackened-square panel.
#include <algorithm>
#include <cstring>
#include <string>

#include "app/app.h"
#include "clues/clues.h"
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "state/state.h"

namespace {

// Left edge, width and line count of the blackened-square panel's text.
int16_t newX = 0, newWidth = 0, lines = 0;
// The character Auto Mirror Imaging copies onto a mirror square.
char S[3] = "";

const char SizeText[] =
    "Please highlight the desired puzzle size, then choose 'OKAY'. This will be the number of "
    "squares across and down.";
// The size panel is as wide as the start of its text, and the size list as
// wide as its items spaced out.
const char SizeMeasureText[] = " Please highlight the desired puzzle size, ";
const char SizeListMeasureText[] = "       8 9 10 11 12 13 14 15 16 17 18 19 20 21 ";
const char* const SizeItems[] = {"8",  "9",  "10", "11", "12", "13", "14",
                                 "15", "16", "17", "18", "19", "20", "21"};
constexpr int16_t SizeCount = sizeof SizeItems / sizeof SizeItems[0];
// The size 15, selected when the panel opens.
constexpr int16_t DefaultSizeItem = 7;

const char ShadingText[] =
    "Please indicate Blackened Squares by moving the caret to the desired square and then "
    "pressing any key. To alter a choice, press any key while in the blackened square. When "
    "finished select the 'ALL DONE' button.\n\nSelecting 'Auto Mirror Imaging', below, will "
    "cause any action to be also applied to the square diametrically opposite. This eases the "
    "construction of a symmetrical puzzle";

const char MirrorLabel[] = "Auto Mirror Imaging";

// 22 average widths, or wider where the label in this face needs more once
// the square (about a line high) and its gap stand before it.
int MirrorBoxWidth(HDC dc) {
  const int label = LOWORD(GetTextExtent(dc, MirrorLabel, sizeof MirrorLabel - 1));
  return std::max(22 * tm.tmAveCharWidth, label + tm.tmHeight + tm.tmAveCharWidth);
}

HWND MakeControl(HWND hwnd, LPCSTR className, LPCSTR text, LONG style, int x, int y, int width,
                 int height, int16_t id) {
  return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, hwnd,
                      static_cast<HMENU>(id), hInstance, nullptr);
}

void DestroyPanel() {
  for (int slot = 0; slot <= 3; slot++) DestroyChild(slot);
}

}  // namespace

void StartNewPuzzle(HWND hwnd) {
  DestroyChild(0);

  HDC dc = GetDC(hwnd);
  GetTextMetrics(dc, &tm);
  // The text is laid out in three lines as wide as the start of its first
  // sentence, comma and frame included; a face that needs a fourth line at
  // that width gets a wider box. Three whole lines show inside the frame.
  const int border = GetSystemMetrics(SM_CYBORDER);
  const uint16_t wL = static_cast<uint16_t>(
      BoxWidthForLines(dc, SizeText,
                       static_cast<int16_t>(LOWORD(GetTextExtent(dc, SizeMeasureText, 42)) +
                                            2 * GetSystemMetrics(SM_CXBORDER)),
                       3));
  // The list shows all fourteen columns at once, wherever the digits of
  // the face fall against its average width.
  const int columnWidth = 3 * tm.tmAveCharWidth;
  const uint16_t wC = static_cast<uint16_t>(
      std::max<int>(LOWORD(GetTextExtent(dc, SizeListMeasureText, 47)),
                    SizeCount * columnWidth + 2 * GetSystemMetrics(SM_CXBORDER)));
  const int top = ScreenX * 3 / 100;

  const int left = static_cast<uint16_t>(static_cast<uint16_t>(ScreenX) - wL) / 2;
  child[0] = MakeControl(hwnd, "static", SizeText, WS_BORDER | SS_CENTER, left, top, wL,
                         3 * tm.tmHeight + 2 * border, -1);
  child[1] = MakeControl(hwnd, "listbox", "",
                         WS_BORDER | WS_HSCROLL | WS_GROUP | WS_TABSTOP | LBS_MULTICOLUMN, left,
                         top + 4 * tm.tmHeight, wC, tm.tmHeight / 2 + tm.tmHeight, IdSizeList);
  SendMessage(child[1], LB_SETCOLUMNWIDTH, static_cast<WPARAM>(columnWidth), 0);

  const int buttonLeft = (ScreenX - 4 * tm.tmMaxCharWidth) / 2;
  const int buttonHeight = 2 * (tm.tmHeight + tm.tmExternalLeading);
  child[2] = MakeControl(hwnd, "button", "OKAY", WS_TABSTOP | BS_DEFPUSHBUTTON, buttonLeft,
                         top + 6 * tm.tmHeight, 4 * tm.tmMaxCharWidth, buttonHeight, IdSizeOkay);
  child[3] = MakeControl(hwnd, "button", "CANCEL", WS_TABSTOP | BS_DEFPUSHBUTTON, buttonLeft,
                         top + 9 * tm.tmHeight, 6 * tm.tmMaxCharWidth, buttonHeight, IdSizeCancel);

  for (const char* item : SizeItems) SendMessage(child[1], LB_ADDSTRING, 0, PointerToLParam(item));
  SetFocus(child[1]);
  ReleaseDC(hwnd, dc);
  SendMessage(child[1], LB_SETCURSEL, DefaultSizeItem, 0);
  SubClassMakeProcs(hwnd, IdSizeList, IdSizeCancel);
}

void TakeGridSize(HWND hwnd) {
  int16_t item = static_cast<int16_t>(SendMessage(child[1], LB_GETCURSEL, 0, 0));
  // The list always has a selection; should it have none, the grid gets
  // the size the panel offered, never one outside 8 to 21.
  if (item < 0 || item >= SizeCount) item = DefaultSizeItem;
  NumSqs = static_cast<int16_t>(item + MinGridSize);
  SetPzlCoor(hwnd);
  displaybox = 1;
  EndSubclassing(hwnd, IdSizeList, 3);
  DestroyPanel();
  shadethesquares = 1;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void CancelGridSize(HWND hwnd) {
  EndSubclassing(hwnd, IdSizeList, 3);
  DestroyPanel();
  BuildWelcomeScreen(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void ShowShadingPanel(HWND hwnd) {
  shadethesquares = 0;
  makingshade = 1;

  HDC dc = GetDC(hwnd);
  GetTextMetrics(dc, &tm);
  const uint16_t wT =
      LOWORD(GetTextExtent(dc, ShadingText, static_cast<int>(std::strlen(ShadingText))));
  const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
  const int margin = ScreenX * 2 / 100;

  newX = static_cast<int16_t>(NumSqs * SqW + X + 4);
  newWidth = static_cast<int16_t>(ScreenX - newX - margin);
  int top = margin;
  // Beside a grid that leaves too little room on its right (a screen
  // higher than wide) the text would shrink to a sliver, or to nothing,
  // and the buttons would leave the screen. The panel then goes below the
  // grid, as wide as the screen allows, and is pulled up over the grid's
  // lowest rows where it would not fit under them: the buttons always stay
  // on the screen, and the squares behind the panel are still reached with
  // the keys.
  const int narrowest = std::max(MirrorBoxWidth(dc), 8 * tm.tmMaxCharWidth);
  const bool below = newWidth < narrowest;
  if (below) {
    newX = X;
    newWidth = static_cast<int16_t>(ScreenX - X - margin);
  }
  lines = static_cast<int16_t>(wT / static_cast<uint16_t>(newWidth) + 3);
  if (below) {
    const int panelHeight = (lines + 8) * tm.tmHeight + 2 * lineHeight;
    const int clientBottom = ScreenY - GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYMENU);
    top = std::max(0, std::min(Y + NumSqs * SqW + 4, clientBottom - panelHeight));
  }

  child[0] = MakeControl(hwnd, "static", ShadingText, SS_LEFT, newX, top, newWidth,
                         (lines + 1) * lineHeight, -1);
  child[1] = MakeControl(hwnd, "button", MirrorLabel, WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, newX,
                         top + (lines + 2) * tm.tmHeight, MirrorBoxWidth(dc), 2 * lineHeight,
                         IdAutoMirror);
  child[2] = MakeControl(hwnd, "button", "ALL DONE", WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, newX,
                         top + (lines + 5) * tm.tmHeight, 8 * tm.tmMaxCharWidth, 2 * lineHeight,
                         IdShadingDone);
  child[3] = MakeControl(hwnd, "button", "CANCEL", WS_TABSTOP | BS_DEFPUSHBUTTON, newX,
                         top + (lines + 8) * tm.tmHeight, 8 * tm.tmMaxCharWidth, 2 * lineHeight,
                         IdShadingCancel);
  ReleaseDC(hwnd, dc);
  SubClassMakeProcs(hwnd, IdAutoMirror, IdShadingCancel);

  SetFocus(hwnd);
  PutCaretOnSquare(hwnd, 0, 0);
}

void SetAutoMirror(HWND hwnd) {
  if (SendMessage(GetDlgItem(hwnd, IdAutoMirror), BM_GETCHECK, 0, 0) == BST_CHECKED) {
    AutoMirror = 1;
    std::strcpy(S, "$");
    // Only ever blackens: afterwards the pattern is the same turned about
    // the grid's centre.
    const int total = NumSqs * NumSqs;
    for (int k = 0; k < total; k++) {
      if (AnswerPtr[k] == '$') AnswerPtr[total - 1 - k] = S[0];
    }
    InvalidateRect(hwnd, &PuzzleRect, TRUE);
  } else {
    AutoMirror = 0;
  }
}

void FinishShading(HWND hwnd) {
  makingshade = 0;
  AutoMirror = 0;
  EndSubclassing(hwnd, IdAutoMirror, 3);
  DestroyPanel();
  CalcNumbers();
  SquaresAreNumbered = 1;
  HDC dc = GetDC(hwnd);
  NumberTheSquares(dc);
  ReleaseDC(hwnd, dc);
  DestroyCaret();
  PutUpTaskSign(hwnd);
  InitClueDlg(hwnd, nullptr);
  SquaresAreNumbered = 1;
  displaybox = 1;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void CancelShading(HWND hwnd) {
  DestroyCaret();
  makingshade = 0;
  displaybox = 0;
  AutoMirror = 0;
  EndSubclassing(hwnd, IdAutoMirror, 3);
  DestroyPanel();
  BuildWelcomeScreen(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void ShadingPanelPlace(int16_t* left, int16_t* width, int16_t* lineCount) {
  *left = newX;
  *width = newWidth;
  *lineCount = lines;
}
