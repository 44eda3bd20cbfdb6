// The dialog templates and their registration.
#include "res/ids.h"
#include "res/res.h"
#include "win/windows.h"

namespace {

template <typename T, int N>
constexpr int Count(const T (&)[N]) {
  return N;
}

// Buttons 30 units wide hold "CANCEL" and "CENTER" in no face we have with
// the system font's 7-pixel average width (they need 53 to 59 pixels of the
// 47 inside the bevel); 38 units hold them with room to spare.
constexpr int16_t ButtonWidth = 38;

// The clue editor: one field, SAVE and CANCEL, and no default button.
const DialogItemTemplate EditClueItems[] = {
    {"edit", "", IdClueEdit, 2, 2, 200, 12, WS_BORDER | WS_GROUP | WS_TABSTOP | ES_LEFT},
    {"button", "SAVE", IdClueSave, 41, 16, ButtonWidth, 12, WS_TABSTOP | BS_PUSHBUTTON},
    {"button", "CANCEL", IdClueCancel, 97, 16, ButtonWidth, 12, WS_TABSTOP | BS_PUSHBUTTON},
};

const DialogTemplate EditClue = {"EDITCLUE",
                                 WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                 115,
                                 12,
                                 208,
                                 38,
                                 "Add or Modify a Clue",
                                 EditClueItems,
                                 Count(EditClueItems)};

// The heading dialog: the justification buttons of both lines, DONE and
// CANCEL. The two line fields are made at run time, once the dialog is up.
// The labels are 92 units wide, which holds "Line 1 Justification --->" on
// one line (it needs 156 to 159 pixels); the buttons follow them with the
// same 4-unit gaps as before. The dialog is 316 units wide so that the line
// fields, 76 average widths from 10 pixels in, end inside it with 10 pixels
// to spare, as they begin.
constexpr LONG HeadingButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr int16_t LabelWidth = 92;
constexpr int16_t LeftX = 4 + LabelWidth + 4;
constexpr int16_t CenterX = LeftX + ButtonWidth + 4;
constexpr int16_t RightX = CenterX + ButtonWidth + 4;
const DialogItemTemplate HdrDlgItems[] = {
    {"static", "Line 1 Justification --->", -1, 4, 34, LabelWidth, 12, SS_LEFT},
    {"button", "LEFT", IdHeading1Left, LeftX, 34, ButtonWidth, 12, HeadingButton},
    {"button", "CENTER", IdHeading1Center, CenterX, 34, ButtonWidth, 12, HeadingButton},
    {"button", "RIGHT", IdHeading1Right, RightX, 34, ButtonWidth, 12, HeadingButton},
    {"static", "Line 2 Justification --->", -1, 4, 50, LabelWidth, 12, SS_LEFT},
    {"button", "LEFT", IdHeading2Left, LeftX, 50, ButtonWidth, 12, HeadingButton},
    {"button", "CENTER", IdHeading2Center, CenterX, 50, ButtonWidth, 12, HeadingButton},
    {"button", "RIGHT", IdHeading2Right, RightX, 50, ButtonWidth, 12, HeadingButton},
    {"button", "DONE", IdHeadingDone, 10, 66, ButtonWidth, 12, HeadingButton},
    {"button", "CANCEL", IdHeadingCancel, 10 + ButtonWidth + 10, 66, ButtonWidth, 12,
     HeadingButton},
};

const DialogTemplate HdrDlg = {"HDRDLG",
                               WS_POPUP | WS_VISIBLE | WS_CAPTION,
                               30,
                               0,
                               316,
                               90,
                               "Add/Modify Puzzle Heading (2 lines maximum)",
                               HdrDlgItems,
                               Count(HdrDlgItems)};

// The page layout dialog: the two lists, the font fields and their
// buttons, the print buttons and Quit. There is no default button and no
// cancel command, so neither Enter nor Escape ends it. The font and print
// buttons are wider than the 80 and 96 units such a dialog had, so that
// their captions fit in the system font; the print buttons end where the
// font fields end. The two bordered labels are one unit taller (and start
// one unit higher) so that a line of the system font fits inside their
// borders, and the dialog is 4 units shorter than 230 so that it stays on a
// 480-line screen with its caption; the paper of the preview, 94 % of the
// screen's height, still fits. The Box Position list and its label are 76
// units wide instead of 60, so that "Center, Center", its longest place
// (about 105 pixels of the system font), shows whole left of the drop
// button. Beside them there is then no room left for the Puzzle Choice
// label and list at their 70 units, which a name of eight capitals and its
// extension needs: they stand under the Box Position list instead, as wide
// as the font fields, above the clue font field.
constexpr int16_t BoxListWidth = 76;
constexpr LONG LayoutButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr LONG LayoutLabel = SS_CENTER | WS_BORDER;
constexpr LONG FontField = SS_LEFT | WS_BORDER;
const DialogItemTemplate LayoutItems[] = {
    {"static", "Box Position", IdBoxLabel, 180, 3, BoxListWidth, 9, LayoutLabel},
    {"combobox", "", IdBoxPosition, 180, 12, BoxListWidth, 84,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {"static", "Puzzle Choice", IdPuzzleLabel, 180, 28, 138, 9, LayoutLabel},
    {"combobox", "", IdPuzzleChoice, 180, 37, 138, 84,
     CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
    {"static", "", IdClueFontField, 180, 54, 138, 12, FontField},
    {"button", "Choose Clue Font", IdChooseClueFont, 180, 68, 100, 12, LayoutButton},
    {"static", "", IdHeadingFontField, 180, 90, 138, 12, FontField},
    {"button", "Choose Heading Font", IdChooseHeadingFont, 180, 104, 100, 12, LayoutButton},
    {"button", "Print Puzzle", IdPrintPuzzle, 180, 132, 138, 12, LayoutButton},
    {"button", "Print Puzzle, fill in Answers", IdPrintWithAnswers, 180, 146, 138, 12,
     LayoutButton},
    {"button", "Print all Puzzle Answers", IdPrintAll, 180, 160, 138, 12, LayoutButton},
    {"button", "Quit", IdLayoutQuit, 180, 174, 50, 12, LayoutButton},
};

const DialogTemplate Layout = {"LAYOUT",
                               WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                               0,
                               0,
                               320,
                               226,
                               "Set Page Layout/Print Puzzles",
                               LayoutItems,
                               Count(LayoutItems)};

// The cancel box of a print job.
const DialogItemTemplate PrintDlgBoxItems[] = {
    {"static", "Cancel Printing", -1, 4, 6, 120, 12, SS_CENTER},
    {"button", "Cancel", IDCANCEL, 44, 22, 32, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
};

const DialogTemplate PrintDlgBox = {"PRINTDLGBOX",
                                    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                    40,
                                    40,
                                    120,
                                    40,
                                    "",
                                    PrintDlgBoxItems,
                                    Count(PrintDlgBoxItems)};

// The progress box of a fill: what it does, the entries filled so far and
// the time, and Cancel. The main window is disabled while it is up.
const DialogItemTemplate FillBoxItems[] = {
    {"static", "Filling the grid...", IdFillStatus, 4, 6, 122, 10, SS_CENTER},
    {"static", "", IdFillCount, 4, 20, 122, 10, SS_CENTER},
    {"static", "", IdFillTime, 4, 32, 122, 10, SS_CENTER},
    {"button", "Cancel", IDCANCEL, 45, 46, ButtonWidth, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
};

const DialogTemplate FillBox = {"FILLBOX",
                                WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                40,
                                40,
                                130,
                                66,
                                "Fill the Grid",
                                FillBoxItems,
                                Count(FillBoxItems)};

// The words that fit an entry, best first: Enter or a double click types
// the chosen one, Escape leaves the grid as it was.
const DialogItemTemplate SuggestItems[] = {
    {"static", "", IdSuggestEntry, 6, 6, 188, 10, SS_LEFT},
    {"static", "", IdSuggestCount, 6, 18, 188, 10, SS_LEFT},
    {"listbox", "", IdSuggestList, 6, 30, 188, 124,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    {"button", "&Type Word", IDOK, 42, 160, 56, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"button", "Cancel", IDCANCEL, 104, 160, 56, 14, WS_TABSTOP | BS_PUSHBUTTON},
};

// Placed right of and below the grid's top-left corner, and kept on the
// screen: on a wide screen it covers the clue list, not the grid.
const DialogTemplate Suggest = {"SUGGEST",
                                WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                400,
                                60,
                                200,
                                180,
                                "Suggest Words",
                                SuggestItems,
                                Count(SuggestItems)};

// Which word lists a fill and the suggestions use, the lowest score of a
// word used, and the time limit of a fill.
constexpr LONG ListsButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr LONG ListsField = WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
const DialogItemTemplate WordListsItems[] = {
    {"button", "Use the &default word list", IdListsDefault, 8, 4, 200, 12,
     WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX},
    {"static", "Your own lists, the later winning (WORD or WORD;SCORE):", -1, 8, 19, 256, 10,
     SS_LEFT},
    {"listbox", "", IdListsFiles, 8, 30, 256, 36,
     WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY},
    {"static", "", IdListsInfo, 8, 69, 256, 10, SS_LEFT},
    {"static", "Score for &unscored words in the chosen list:", -1, 8, 83, 200, 10, SS_LEFT},
    {"edit", "", IdListsUnscored, 212, 82, 32, 12, ListsField},
    {"static", "&File to add:", -1, 8, 98, 256, 10, SS_LEFT},
    {"edit", "", IdListsPath, 8, 109, 168, 12, ListsField},
    {"button", "&Add", IdListsAdd, 180, 108, 36, 14, ListsButton},
    {"button", "&Remove", IdListsRemove, 220, 108, 44, 14, ListsButton},
    {"button", "&Excluded words...", IdListsExclude, 8, 127, 76, 14, ListsButton},
    {"static", "", IdListsExcludedName, 90, 129, 174, 10, SS_LEFT},
    {"static", "Lowest &score used (0 to 100):", -1, 8, 147, 200, 10, SS_LEFT},
    {"edit", "", IdListsScore, 212, 146, 32, 12, ListsField},
    {"static", "&Time limit of a fill, in seconds (1 to 3600):", -1, 8, 163, 200, 10, SS_LEFT},
    {"edit", "", IdListsSeconds, 212, 162, 32, 12, ListsField},
    {"button", "OK", IDOK, 150, 182, 52, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"button", "Cancel", IDCANCEL, 210, 182, 52, 14, ListsButton},
};

const DialogTemplate WordLists = {"WORDLISTS",
                                  WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                  20,
                                  4,
                                  272,
                                  202,
                                  "Word Lists",
                                  WordListsItems,
                                  Count(WordListsItems)};

// Asked for by "Excluded words..." in Word Lists.
const DialogItemTemplate ExcludedWordsItems[] = {
    {"static", "The file of words never used in fills or suggestions", -1, 8, 6, 256, 10, SS_LEFT},
    {"static", "(one word a line; empty for none):", -1, 8, 17, 256, 10, SS_LEFT},
    {"edit", "", IdExcludedPath, 8, 30, 256, 12, ListsField},
    {"button", "OK", IDOK, 150, 50, 52, 14, WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"button", "Cancel", IDCANCEL, 210, 50, 52, 14, ListsButton},
};

const DialogTemplate ExcludedWords = {"EXCLUDEDWORDS",
                                      WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                      30,
                                      60,
                                      272,
                                      72,
                                      "Excluded Words",
                                      ExcludedWordsItems,
                                      Count(ExcludedWordsItems)};

// The submission PDF's name and address block, in one line that commas
// part, as tessary-convert's --by takes it.
const DialogItemTemplate ByLineItems[] = {
    {"static", "Your &name and address for the editor (commas part the lines):", -1, 8, 8, 256, 10,
     SS_LEFT},
    {"edit", "", IdByLine, 8, 22, 256, 12,
     WS_BORDER | WS_GROUP | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL},
    {"static", "For example: Ann Lee, 12 Main St, Springfield, ann@mail.com", -1, 8, 40, 256, 20,
     SS_LEFT},
    {"button", "OK", IDOK, 150, 64, 52, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"button", "Cancel", IDCANCEL, 210, 64, 52, 14, WS_TABSTOP | BS_PUSHBUTTON},
};

const DialogTemplate ByLine = {"BYLINE",
                               WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                               20,
                               30,
                               272,
                               86,
                               "Submission PDF",
                               ByLineItems,
                               Count(ByLineItems)};

// Grid Statistics: the figures, then the warnings; Enter or Escape closes.
const DialogItemTemplate GridStatsItems[] = {
    {"listbox", "", IdStatsFigures, 6, 6, 308, 112, WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {"static", "", IdStatsWarningCount, 6, 122, 308, 10, SS_LEFT},
    {"listbox", "", IdStatsWarnings, 6, 134, 308, 52, WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {"button", "OK", IDOK, 134, 192, 52, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
};

const DialogTemplate GridStats = {"GRIDSTATS",
                                  WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                  4,
                                  10,
                                  320,
                                  212,
                                  "Grid Statistics",
                                  GridStatsItems,
                                  Count(GridStatsItems)};

// Find by Pattern: the list follows the pattern as it is typed; Enter or a
// double click types the chosen word into the entry under the caret.
const DialogItemTemplate FindPatternItems[] = {
    {"static", "&Pattern (? or . one letter, * any letters):", -1, 6, 6, 200, 10, SS_LEFT},
    {"edit", "", IdPatternField, 6, 18, 200, 12, WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL},
    {"static", "", IdPatternEntry, 6, 34, 200, 10, SS_LEFT},
    {"static", "", IdPatternCount, 6, 46, 200, 10, SS_LEFT},
    {"listbox", "", IdPatternList, 6, 58, 200, 112,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    {"button", "&Type Word", IDOK, 46, 176, 56, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"button", "Close", IDCANCEL, 110, 176, 56, 14, WS_TABSTOP | BS_PUSHBUTTON},
};

const DialogTemplate FindPattern = {"FINDPATTERN",
                                    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                    40,
                                    20,
                                    212,
                                    196,
                                    "Find by Pattern",
                                    FindPatternItems,
                                    Count(FindPatternItems)};

// Earlier Clues: the entry's answer, then its clues in the other puzzles;
// Enter or a double click uses the chosen one.
const DialogItemTemplate EarlierCluesItems[] = {
    {"static", "", IdEarlierEntry, 6, 6, 248, 10, SS_LEFT},
    {"static", "", IdEarlierCount, 6, 18, 248, 10, SS_LEFT},
    {"listbox", "", IdEarlierList, 6, 30, 248, 124,
     WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    {"button", "&Use Clue", IDOK, 70, 160, 56, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"button", "Close", IDCANCEL, 134, 160, 56, 14, WS_TABSTOP | BS_PUSHBUTTON},
};

const DialogTemplate EarlierClues = {"EARLIERCLUES",
                                     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                     30,
                                     20,
                                     260,
                                     180,
                                     "Earlier Clues",
                                     EarlierCluesItems,
                                     Count(EarlierCluesItems)};

}  // namespace

void RegisterTessaryDialogs() {
  RegisterDialogResource(&EditClue);
  RegisterDialogResource(&HdrDlg);
  RegisterDialogResource(&Layout);
  RegisterDialogResource(&PrintDlgBox);
  RegisterDialogResource(&FillBox);
  RegisterDialogResource(&Suggest);
  RegisterDialogResource(&WordLists);
  RegisterDialogResource(&ExcludedWords);
  RegisterDialogResource(&ByLine);
  RegisterDialogResource(&GridStats);
  RegisterDialogResource(&FindPattern);
  RegisterDialogResource(&EarlierClues);
}
