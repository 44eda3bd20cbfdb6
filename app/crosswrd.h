// Tessary's program-wide state and routines. Every variable the program
// shares lives here (defined once, in app/state.cpp); every routine of the
// program is declared here. Widths follow Win16: int16_t for an int, int32_t
// for a long, the layer's 16-bit handle types for handles.
#pragma once

#include <cstdint>
// The C library's struct tm comes into std before the text-metrics record
// `tm` below shares its name, so that std::tm keeps naming the struct for
// every header included later.
#include <ctime>
#include <functional>
#include <string>

#include "grid/numbering.h"
#include "store/data_files.h"
#include "store/data_folder.h"
#include "win/windows.h"

// ---- task modes (TASK) ----
constexpr int16_t TaskNone = 0;
constexpr int16_t TaskNewPuzzle = 1;
constexpr int16_t TaskEditPuzzle = 3;
constexpr int16_t TaskDeletePuzzle = 5;
constexpr int16_t TaskPrint = 6;
constexpr int16_t TaskSolve = 7;
constexpr int16_t TaskDeleteSolution = 8;

// ---- menu commands ----
constexpr int16_t CmdExit = 3000;
constexpr int16_t CmdNewPuzzle = 3010;
constexpr int16_t CmdProgramFiles = 3011;
constexpr int16_t CmdEditPuzzle = 3012;
constexpr int16_t CmdClosePuzzle = 3015;
constexpr int16_t CmdDeletePuzzle = 3018;
constexpr int16_t CmdSavePuzzle = 3022;
constexpr int16_t CmdSaveAs = 3023;
constexpr int16_t CmdCancelPuzzle = 3024;
constexpr int16_t CmdSolvePuzzle = 3027;
constexpr int16_t CmdAnswerFont = 3028;
constexpr int16_t CmdPrint = 3031;
constexpr int16_t CmdSaveSolution = 3032;
constexpr int16_t CmdCloseSolution = 3033;
constexpr int16_t CmdCancelSolution = 3034;
constexpr int16_t CmdDeleteSolution = 3035;
constexpr int16_t CmdCheckAnswers = 3036;
constexpr int16_t CmdHeading = 3037;

// ---- chooser controls: list L, OKAY L + 1, QUIT L + 2 ----
constexpr int16_t IdEditList = 204;
constexpr int16_t IdEditOkay = 205;
constexpr int16_t IdEditQuit = 206;
constexpr int16_t IdDeletePuzzleList = 207;
constexpr int16_t IdDeletePuzzleOkay = 208;
constexpr int16_t IdDeletePuzzleQuit = 209;
constexpr int16_t IdSolveList = 238;
constexpr int16_t IdSolveOkay = 239;
constexpr int16_t IdSolveQuit = 240;
constexpr int16_t IdDeleteSolutionList = 253;
constexpr int16_t IdDeleteSolutionOkay = 254;
constexpr int16_t IdDeleteSolutionQuit = 255;
// The first id of the clue list's keyboard group and the clue list itself.
constexpr int16_t IdClueEdit = 244;
constexpr int16_t IdClueList = 245;
// The clue editor's buttons.
constexpr int16_t IdClueSave = 275;
constexpr int16_t IdClueCancel = 276;

// ---- new-puzzle panels ----
// The size panel: the list of sizes, OKAY, CANCEL.
constexpr int16_t IdSizeList = 222;
constexpr int16_t IdSizeOkay = 223;
constexpr int16_t IdSizeCancel = 224;
// Posted by the painter once the empty grid of a new size is on screen.
constexpr int16_t CmdShadingPanel = 230;
// The blackened-square panel: Auto Mirror Imaging, ALL DONE, CANCEL.
constexpr int16_t IdAutoMirror = 231;
constexpr int16_t IdShadingDone = 232;
constexpr int16_t IdShadingCancel = 233;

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
extern int16_t LastClueID, LowestID, HighestID;
extern int16_t redraw, fontchange;

// ---- file names and texts ----
extern char szFileName[14];
extern char szSolName[14];
// The save dialog's answer: the data directory's path and a name, which
// need more than the 80 bytes a DOS path took; a buffer too small for the
// answer would make the dialog end as if cancelled.
constexpr int PathNameSize = ThePathSize + 16;
extern char szPathName[PathNameSize];
extern char tmpFileName[14];
extern char hdr1[71], hdr2[71];
extern int32_t justHD1, justHD2;
extern char BoxFlg[2];
extern char szAppName[26];
constexpr int ShowFilesSize = 1024;
extern char showfilebfr[ShowFilesSize];
extern const char dot;

// ---- screen geometry ----
extern int16_t ScreenX, ScreenY;
extern int16_t X, Y;
extern int16_t SqW;
extern int16_t SpL;
extern int16_t CurrentX, CurrentY;
extern RECT PuzzleRect;
extern int16_t newX, newWidth, lines;
extern TEXTMETRIC tm;
// Scratch rectangle of the clue list's screen place.
extern RECT ClueSz;

// ---- windows, handles and fonts ----
extern HINSTANCE hInstance;
extern HWND MainWindow;
extern HWND Mainwnd;
extern HACCEL hAccel;
extern HMENU Hmenu;
constexpr int ChildSlots = 7;
extern HWND child[ChildSlots];
extern HWND ClueLbH;
extern int16_t hFile;
extern HGLOBAL dmAlloc;
extern FARPROC lpfnLayout;
extern LOGFONT Puzzlelf;
extern CHOOSEFONT cf;
extern LOGFONT Numberlf, Answerlf;
extern LOGFONT Printlf, Titlelf;
extern HFONT TextFont;
extern HFONT CFont, OCFont, HFont, OHFont, NFont, OFont;

// ---- keyboard groups of the child controls ----
// A group is a run of at most this many consecutive control ids.
constexpr int MaxGroupSize = 7;
// The procedure each control of the group in force had before; entry k
// belongs to the control LowestID + k.
extern FARPROC OldSizeProc[MaxGroupSize];
extern FARPROC lpfnsizeProc;

// ---- scratch storage, valid for one step only ----
extern char bfr[100], bfr2[100];
extern char S[3];
extern char* ptr1;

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
extern int16_t nextNum;
extern int16_t DownClue;

// ---- entry and resources (called by main and the test harness) ----
int WINMAIN(HINSTANCE hInst, HINSTANCE hPrevInstance, LPSTR lpszCmdParam, int nCmdShow);
void RegisterTessaryResources();
// The dialog templates (res/dialogs.cpp), registered with the resources.
void RegisterTessaryDialogs();

// ---- start-up and the main window (app/) ----
BOOL Register(HINSTANCE hInst);
HWND Create(HINSTANCE hInst, int nCmdShow);
LRESULT WNDPROC(HWND hwnd, UINT Message, WPARAM wParam, LPARAM lParam);
BOOL CrossWrd_OnCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct);
void CrossWrd_OnDestroy(HWND hwnd);
// ---- commands, task modes and title (app/) ----
void CrossWrd_OnCommand(HWND hwnd, int16_t id, HWND hwndCtl, UINT codeNotify);
void BuildWelcomeScreen(HWND hwnd);
void ChkForPuzzles(HWND hwnd);
void EndPuzzle(HWND hwnd);
void PutUpTaskSign(HWND hwnd);
void Quit(HWND hwnd, int16_t lbindx);
// Destroys the window of a child slot and marks the slot empty.
void DestroyChild(int slot);
// Fills showfilebfr with the program's real file name and data directory.
void MakeShowFilesText();
// The width of a framed text box (border pixels included) that holds text
// word-wrapped in at most `lines` lines: `width`, or wider as needed.
int16_t BoxWidthForLines(HDC dc, LPCSTR text, int16_t width, int lines);
void StartNewPuzzle(HWND hwnd);
void TakeGridSize(HWND hwnd);
void CancelGridSize(HWND hwnd);
void ShowShadingPanel(HWND hwnd);
void SetAutoMirror(HWND hwnd);
void FinishShading(HWND hwnd);
void CancelShading(HWND hwnd);
void CheckAnswers(HWND hwnd);
void ChooseAnswerFont(HWND hwnd);

// ---- grid numbering (grid/) ----
void CalcNumbers();
void DeleteArrays();
// A grid of n * n cells (unfilled), released with free() by DeleteArrays;
// null when n is not positive.
char* AllocateGrid(int16_t n);

// ---- grid geometry and painting (grid/) ----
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
HFONT GenerateTextFont(HDC dc);

// ---- caret, keyboard and mouse in the grid (grid/) ----
void CrossWrd_OnKey(HWND hwnd, UINT vk, BOOL fDown, int16_t cRepeat, UINT flags);
void CrossWrd_OnChar(HWND hwnd, UINT ch, int16_t cRepeat);
void CrossWrd_OnLButtonDown(HWND hwnd, BOOL fDoubleClick, int16_t x, int16_t y, UINT keyFlags);
void SetColorBack(HWND hwnd);
// Makes a new caret of the grid's size and shows it on square (row, col).
void PutCaretOnSquare(HWND hwnd, int16_t row, int16_t col);
// The square the caret stands on, or the nearest square of the grid when
// the caret was last placed beyond it.
void CaretSquare(int16_t* row, int16_t* col);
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

// ---- clues and heading (clues/) ----
void SubClassMakeProcs(HWND hwnd, int16_t low, int16_t high);
void EndSubclassing(HWND hwnd, int16_t lowID, int16_t NumOfIDs);
LRESULT SUBCLASSPROC(HWND hwnd, UINT Message, WPARAM wParam, LPARAM lParam);
void InitClueDlg(HWND hwnd);
// The clue list's notifications (command 245).
void ClueListNotify(HWND hwnd, UINT codeNotify);
BOOL EDITCLUEPROC(HWND hwnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void CluePlace(HWND hwnd, int16_t ClueID);
void ClueUpdate(HWND hwnd, int16_t ClueID);
BOOL HDRPROC(HWND hwnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// ---- puzzle files and library (store/) ----
void PopFileInitialize(HWND hwnd);
int16_t SavePuzzle(HWND hwnd, int16_t flag);
void SetEditViewScreen(HWND hwnd, int16_t indxLB, int16_t indxBN, int16_t indxQ);
void PutUpPuzzle(HWND hwnd, int16_t indx);
// Nonzero when the solution was saved and listed; a failure has been reported.
BOOL SaveSolutions(HWND hwnd);
void DeletePuzzle(HWND hwnd, int16_t LBx, int16_t flg);

// ---- choosing and opening saved puzzles (store/chooser.cpp, store/open.cpp) ----
// The chooser's instruction text.
constexpr int16_t IdChooserText = 251;

// ---- saving and deleting puzzles and solutions (store/save.cpp, store/solution.cpp,
// store/delete.cpp,) ----
// The save-file dialog record, filled once by PopFileInitialize, and its
// filter table: seven strings, the last one empty.
extern OPENFILENAME ofn;
extern const char szFilter[];
// Runs the save-file dialog on the caller's buffers (PathNameSize and 14
// characters); nonzero when a name was chosen.
BOOL PopFileSaveDlg(HWND hwnd, LPSTR lpstrFileName, LPSTR lpstrTitleName);
// TRUE after a SavePuzzle that wanted to write and could not (the user did
// not cancel): Exit then keeps the program open.
extern BOOL SaveFailed;

// ---- page layout and printing (print/) ----
// The default printer: the profile's "device" line of section "windows",
// cut in place into device name, driver name and port. It holds the whole
// line: a CUPS queue name may have 127 characters, and a port a long path.
extern char szPrinter[256];
extern char* szDevice;
extern char* szDriver;
extern char* szOutput;
extern char szDriverFile[16];
// The Print dialog record of the last job and the job's device.
extern PRINTDLG pd;
extern HDC printerDC;
extern int16_t bUserAbort, bSuccess;
extern HWND hDlgPrint;
extern FARPROC lpfnAbortProc, lpfnPrintDlgProc;
// The preview's paper, margins and box side, in dialog pixels.
extern RECT PaperR;
extern int16_t TopMargin, SideMargin, UseLeft, UseRight, side;
// The grid box of a page, in preview pixels or printer units by turn.
extern int16_t BoxX, BoxY, SqSize, NPrtCols;
extern int16_t init;
extern int16_t savewt, saveHdrwt;
extern CHOOSEFONT cfPrtClue, cfPrtHdr;
// Set by PlaceClues when the print fonts could not be stored in the
// puzzle file, so that the print can say so once the job is over.
extern int16_t fontsnotstored;

// The layout dialog's controls and the two commands it posts to itself.
constexpr int16_t IdBoxLabel = 200;
constexpr int16_t IdPuzzleLabel = 201;
constexpr int16_t IdPrintAll = 217;
constexpr int16_t IdChooseClueFont = 218;
constexpr int16_t IdChooseHeadingFont = 219;
constexpr int16_t IdPuzzleChoice = 210;
constexpr int16_t CmdLayoutLists = 229;
constexpr int16_t IdClueFontField = 234;
constexpr int16_t IdHeadingFontField = 235;
constexpr int16_t IdPrintPuzzle = 236;
constexpr int16_t IdPrintWithAnswers = 237;
constexpr int16_t IdLayoutQuit = 258;
constexpr int16_t IdBoxPosition = 260;
constexpr int16_t CmdInitialFonts = 274;

// Printer device and print job (print/printer.cpp).
HDC GetPrinterDC();
HDC PaperSetUp(HWND hwnd, int16_t orientation, int16_t papersize);
void StartPtrDialogs(HWND hwnd, HDC dc);
// Frees the procedure instances StartPtrDialogs made, once the job is over.
void EndPtrDialogs();
BOOL ABORTPROC(HDC hPrinterDC, int nCode);
BOOL PRINTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The layout dialog and its preview (print/layout.cpp).
BOOL LAYOUTPROC(HWND hwnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void SetForPuzzle(HWND hwnd);
// Nonzero when the preview could read the puzzle file.
int16_t SetLayout(HWND hwnd, HDC dc);
void ChangeClueFontDisp(HWND hwnd);
void ChangeTitleFontDisp(HWND hwnd);

// Clue columns and heading lines of a page (print/clues.cpp): flg 0 on
// the printer, 1 in the preview. 0 when the puzzle file could not be read,
// and nothing was drawn.
int16_t PlaceClues(HDC dc, int16_t flg, LOGFONT lgf, LOGFONT tgf);

// Printing puzzles and answers (print/printing.cpp).
// Loads szFileName's grid, box position and numbering; 0, with a message
// owned by hwnd and no puzzle loaded, when the file cannot be read.
int16_t SetupPzlCoor(HWND hwnd);
void SetupBox(int16_t flg);
// NumSqs + 1 lines each way, SqSize apart, from (BoxX, BoxY).
void DrawGridLines(HDC dc);
void PrtShade(HDC dc, int16_t flg);
void PrtAnswers();
int16_t PrintPage(HWND hwnd, int16_t prtanswers);
int16_t PrintAll(HWND hwnd);
// Nonzero when a listed puzzle can be printed by PrintAll; else 0, having
// told the user why in a message box owned by the layout dialog hwnd.
int16_t CheckAnswersToPrint(HWND hwnd);

// ---- filling the grid from word lists (app/autofill.cpp) ----
constexpr int16_t CmdFillGrid = 3100;
constexpr int16_t CmdSuggestWords = 3101;
constexpr int16_t CmdUndoFill = 3102;
constexpr int16_t CmdWordLists = 3103;
namespace fill {
class WordList;
class WordIndex;
}  // namespace fill
// The active word lists and their index, made at the first fill or
// suggestion of a run (not at start-up) and again after the lists are
// changed; null until then.
extern fill::WordList* FillWords;
extern fill::WordIndex* FillIndex;
// The grid before and after the last fill, for Undo Fill; empty when there
// is nothing to undo.
extern std::string FillUndoBefore, FillUndoAfter;
// The progress box of a fill running now (0 when none), the procedure
// instance of its dialog procedure, and the box's Cancel.
extern HWND hDlgFill;
extern FARPROC lpfnFillBox;
extern int16_t bFillCancel;
