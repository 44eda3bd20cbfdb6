// The grid of the open puzzle: its tables, geometry and painting, and the
// caret, keys and mouse in it.
#pragma once

#include <cstdint>

#include "win/windows.h"

// ---- the grid tables of the open puzzle ----
void CalcNumbers();
// The numbering's working variables after CalcNumbers: the number the next
// numbered square would get (the highest number + 1), and its down-entry
// flag, 0 between runs.
int16_t NextNumber();
int16_t DownClueFlag();
void DeleteArrays();
// A grid of n * n cells (unfilled), released with free() by DeleteArrays;
// null when n is not positive.
char* AllocateGrid(int16_t n);

// ---- grid geometry and painting ----
int16_t SquareSide(int16_t n, int16_t h);
void GridGeometry(int16_t w, int16_t h, int16_t n, int16_t* x, int16_t* y, int16_t* sqw,
                  int16_t* spl);
int16_t NumberFontHeight(int16_t sqw);
int16_t LetterFontHeight(int16_t sqw);
// Top of the letter rectangle of a square whose top edge is squareTop.
int16_t LetterTop(int16_t squareTop, int16_t sqw);
void SetPzlCoor(HWND hwnd);
void CrossWrd_OnPaint(HWND hwnd);
void NumberTheSquares(HDC dc);
void WriteAllText(HDC dc, HWND hwnd);
// Selects a font of the answer letters for the grid's square size into dc;
// returns the font it displaced, which ReleaseTextFont selects back before
// it deletes the letters' font.
HFONT GenerateTextFont(HDC dc);
void ReleaseTextFont(HDC dc, HFONT kept);

// ---- caret, keyboard and mouse in the grid ----
void CrossWrd_OnKey(HWND hwnd, UINT vk, BOOL fDown, int16_t cRepeat, UINT flags);
void CrossWrd_OnChar(HWND hwnd, UINT ch, int16_t cRepeat);
void CrossWrd_OnLButtonDown(HWND hwnd, BOOL fDoubleClick, int16_t x, int16_t y, UINT keyFlags);
void SetColorBack(HWND hwnd);
// Makes a new caret of the grid's size and shows it on square (row, col).
void PutCaretOnSquare(HWND hwnd, int16_t row, int16_t col);
// The square the caret stands on, or the nearest square of the grid when
// the caret was last placed beyond it.
void CaretSquare(int16_t* row, int16_t* col);
// The top-left pixel of the square a key last moved the caret to.
void CurrentSquareCorner(int16_t* x, int16_t* y);
// What a key does besides moving the caret (CaretStep).
constexpr int16_t StepInGrid = 0;
constexpr int16_t StepPastLastEntry = 1;  // Tab ran past the last down entry
constexpr int16_t StepOffGridEdge = 2;    // Tab ran off the grid while marking squares
// Moves the caret of an n-by-n grid of cell codes from square (*x, *y) for
// the key vk: the arrows, Home, End, Backspace, Tab and Shift+Tab, then the
// wrap at the grid's edges, then (unless shading, when blackened squares are
// being marked) on to an open square. *dir is the direction Tab walks
// through entries, 0 across, 1 down, and may change. When no open square is
// left to move to, (*x, *y) stays the square it started from.
int16_t CaretStep(const char* cells, int16_t n, UINT vk, BOOL shift, BOOL shading, int16_t* x,
                  int16_t* y, int16_t* dir);

// ---- the selection of squares (grid/selection.cpp) ----
// The selected rectangle's rows and columns, inclusive; FALSE when none
// stands (or no puzzle is built or edited now).
BOOL GridSelection(int16_t* top, int16_t* left, int16_t* bottom, int16_t* right);
// Whether a selection stands, whatever the task.
BOOL SelectionStands();
// The selection goes (and its frame from the screen).
void DropSelection(HWND hwnd);
// A new grid: no selection, nothing repainted.
void ForgetSelection();
// After a key moved the caret from one square to another: Shift+arrow
// selects from the first square of the run to the caret, a plain arrow or
// Escape drops the selection.
void SelectAfterKey(HWND hwnd, UINT vk, BOOL shift, int16_t fromRow, int16_t fromCol, int16_t toRow,
                    int16_t toCol);
// A click on square (row, col): a drag from there selects.
void SelectFromClick(int16_t row, int16_t col);
void CrossWrd_OnMouseMove(HWND hwnd, int16_t x, int16_t y, UINT keyFlags);
void CrossWrd_OnLButtonUp(HWND hwnd, int16_t x, int16_t y, UINT keyFlags);
// The selection's frame, over the painted squares.
void PaintSelection(HDC dc);
