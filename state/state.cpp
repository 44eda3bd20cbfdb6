// The program-wide state with its values at program load.
#include "state/crosswrd.h"

// Gives each variable declared extern in state/crosswrd.h its single definition and its value
// before any task has begun.
int16_t TASK = TaskNone;
int16_t changes = 0;
int16_t makingshade = 0;
int16_t shadethesquares = 0;
int16_t SquaresAreNumbered = 0;
int16_t puzzledisplayed = 0;
int16_t displaybox = 0;
int16_t AutoMirror = 0;
int16_t direction = 0;
int16_t OldRow = -1, OldCol = -1;
int16_t LastClueID = 0, LowestID = 0;
int16_t fontchange = 0;

// The chooser decodes each list record into szFileName and clears it afterwards, so a name held
// here does not survive filling a list.
char szFileName[14] = "";
char szSolName[14] = "";
char hdr1[HeadingBufferSize] = "", hdr2[HeadingBufferSize] = "";
int32_t justHD1 = 0, justHD2 = 0;
char BoxFlg[2] = "A";
char szAppName[26] = "Tessary, V2.0";

int16_t ScreenX = 0, ScreenY = 0;
int16_t X = 0, Y = 0;
int16_t SqW = 0;
int16_t SpL = 0;
RECT PuzzleRect = {0, 0, 0, 0};
TEXTMETRIC tm = {};
RECT ClueSz = {0, 0, 0, 0};

HINSTANCE hInstance = 0;
HWND Mainwnd = 0;
HMENU Hmenu = 0;
// Zero marks an empty slot; DestroyChild tests for it and restores it.
HWND child[ChildSlots] = {0, 0, 0, 0, 0, 0, 0};
HWND ClueLbH = 0;
HGLOBAL dmAlloc = 0;
FARPROC lpfnLayout = NULLPROC;
LOGFONT Puzzlelf = {};
CHOOSEFONT cf = {};
LOGFONT Numberlf = {};
LOGFONT Printlf = {}, Titlelf = {};

// PutUpTaskSign builds the window title in bfr, so text kept there is lost across that call.
char bfr[100] = "", bfr2[100] = "";

int16_t NumSqs = 0;
char* AnswerPtr = nullptr;
char* SolAnswerPtr = nullptr;
int16_t NumberedLocations[NumberedSlots] = {};
int16_t NumLocSize = 0;
int16_t* AcrossList = nullptr;
int16_t* DownList = nullptr;
int16_t NumAcross = 0, NumDown = 0;

BOOL SaveFailed = FALSE;

PRINTDLG pd = {};
HDC printerDC = 0;
int16_t bUserAbort = 0;
HWND hDlgPrint = 0;

// Only forward declarations of these classes are visible here, so this file can hold the pointers
// but not delete the objects.
fill::WordList* FillWords = nullptr;
fill::WordIndex* FillIndex = nullptr;
HWND hDlgFill = 0;
