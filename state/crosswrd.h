// Tessary's program-wide state. Every variable that files of the program
// share is declared here and defined once, in state/state.cpp (a variable
// that one file alone uses is that file's own); the data folder's path and
// flag are declared with its routines (files/data_folder.h, included
// here). Each room declares its routines in its own header. Widths follow
// Win16: int16_t for an int, int32_t for a long, the layer's 16-bit handle
// types for handles.
#pragma once

#include <cstdint>
// The C library's struct tm comes into std before the text-metrics record
// `tm` below shares its name, so that std::tm keeps naming the struct for
// every header included later.
#include <ctime>
#include <string>

#include "files/data_folder.h"
#include "files/format.h"
#include "files/numbering.h"
#include "win/windows.h"

// ---- task modes (TASK) ----
constexpr int16_t TaskNone = 0;
constexpr int16_t TaskNewPuzzle = 1;
constexpr int16_t TaskEditPuzzle = 3;
constexpr int16_t TaskDeletePuzzle = 5;
constexpr int16_t TaskPrint = 6;
constexpr int16_t TaskSolve = 7;
constexpr int16_t TaskDeleteSolution = 8;

// ---- task mode and flags ----
extern int16_t TASK;
extern int16_t changes;
extern int16_t makingshade;
extern int16_t shadethesquares;
extern int16_t SquaresAreNumbered;
extern int16_t puzzledisplayed;
extern int16_t displaybox;
extern int16_t AutoMirror;
extern int16_t direction;
extern int16_t OldRow, OldCol;
extern int16_t LastClueID, LowestID;
extern int16_t fontchange;

// ---- file names and texts ----
extern char szFileName[14];
extern char szSolName[14];
extern char hdr1[HeadingBufferSize], hdr2[HeadingBufferSize];
extern int32_t justHD1, justHD2;
extern char BoxFlg[2];
extern char szAppName[26];

// ---- screen geometry ----
extern int16_t ScreenX, ScreenY;
extern int16_t X, Y;
extern int16_t SqW;
extern int16_t SpL;
extern RECT PuzzleRect;
extern TEXTMETRIC tm;
// Scratch rectangle of the clue list's screen place.
extern RECT ClueSz;

// ---- windows, handles and fonts ----
extern HINSTANCE hInstance;
// The main window, from its WM_CREATE on.
extern HWND Mainwnd;
extern HMENU Hmenu;
constexpr int ChildSlots = 7;
extern HWND child[ChildSlots];
extern HWND ClueLbH;
extern HGLOBAL dmAlloc;
extern FARPROC lpfnLayout;
extern LOGFONT Puzzlelf;
extern CHOOSEFONT cf;
extern LOGFONT Numberlf;
extern LOGFONT Printlf, Titlelf;

// ---- scratch storage, valid for one step only ----
extern char bfr[100], bfr2[100];

// ---- the grid and its numbering ----
extern int16_t NumSqs;
extern char* AnswerPtr;
extern char* SolAnswerPtr;
// Triples (number, row, column), one per numbered square, in number order.
extern int16_t NumberedLocations[NumberedSlots];
extern int16_t NumLocSize;
extern int16_t* AcrossList;  // MaxAcross values
extern int16_t* DownList;    // MaxDown values
extern int16_t NumAcross, NumDown;

// ---- saving ----
// TRUE after a SavePuzzle that wanted to write and could not (the user did
// not cancel): Exit then keeps the program open.
extern BOOL SaveFailed;

// ---- printer and page layout ----
// The Print dialog record of the last job and the job's device.
extern PRINTDLG pd;
extern HDC printerDC;
extern int16_t bUserAbort;
extern HWND hDlgPrint;

// ---- filling the grid from word lists ----
namespace fill {
class WordList;
class WordIndex;
}  // namespace fill
// The active word lists and their index, made at the first fill or
// suggestion of a run (not at start-up) and again after the lists are
// changed; null until then.
extern fill::WordList* FillWords;
extern fill::WordIndex* FillIndex;
// The progress box of a fill running now (0 when none).
extern HWND hDlgFill;
