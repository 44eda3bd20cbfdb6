// The ids of the menu commands and of the controls, shared by the templates
// and panels that make them and the procedures that handle them.
#pragma once

#include <cstdint>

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
constexpr int16_t CmdFillGrid = 3100;
constexpr int16_t CmdSuggestWords = 3101;
constexpr int16_t CmdUndoFill = 3102;
constexpr int16_t CmdWordLists = 3103;
constexpr int16_t CmdRefill = 3104;
// The Publish menu: the open puzzle as a web page, a submission PDF, .puz
// and ipuz.
constexpr int16_t CmdPublishWebPage = 3200;
constexpr int16_t CmdPublishPdf = 3201;
constexpr int16_t CmdPublishPuz = 3202;
constexpr int16_t CmdPublishIpuz = 3203;
// The constructor's tools of the Fill menu.
constexpr int16_t CmdFillSelection = 3105;
constexpr int16_t CmdFindPattern = 3106;
constexpr int16_t CmdGridStatistics = 3107;
constexpr int16_t CmdEarlierClues = 3108;

// ---- controls of the dialog templates ----
// The clue editor: its edit field (also the first id of the clue list's
// keyboard group) and its buttons.
constexpr int16_t IdClueEdit = 244;
constexpr int16_t IdClueSave = 275;
constexpr int16_t IdClueCancel = 276;
// The layout dialog.
constexpr int16_t IdBoxLabel = 200;
constexpr int16_t IdPuzzleLabel = 201;
constexpr int16_t IdPrintAll = 217;
constexpr int16_t IdChooseClueFont = 218;
constexpr int16_t IdChooseHeadingFont = 219;
constexpr int16_t IdPuzzleChoice = 210;
constexpr int16_t IdClueFontField = 234;
constexpr int16_t IdHeadingFontField = 235;
constexpr int16_t IdPrintPuzzle = 236;
constexpr int16_t IdPrintWithAnswers = 237;
constexpr int16_t IdLayoutQuit = 258;
constexpr int16_t IdBoxPosition = 260;
// The progress box of a fill: what it is doing, entries filled, time.
constexpr int16_t IdFillStatus = 3110;
constexpr int16_t IdFillCount = 3111;
constexpr int16_t IdFillTime = 3112;

// The suggestion dialog: the entry and its pattern, the count, the words.
constexpr int16_t IdSuggestEntry = 3120;
constexpr int16_t IdSuggestCount = 3121;
constexpr int16_t IdSuggestList = 3122;

// The word-list dialog.
constexpr int16_t IdListsDefault = 3130;
constexpr int16_t IdListsFiles = 3131;
constexpr int16_t IdListsPath = 3132;
constexpr int16_t IdListsAdd = 3133;
constexpr int16_t IdListsRemove = 3134;
constexpr int16_t IdListsScore = 3135;
constexpr int16_t IdListsSeconds = 3136;
constexpr int16_t IdListsInfo = 3137;      // the chosen list's word counts
constexpr int16_t IdListsUnscored = 3138;  // the chosen list's score for bare words
constexpr int16_t IdListsExclude = 3139;   // "Excluded words..."
constexpr int16_t IdListsExcludedName = 3180;
constexpr int16_t IdExcludedPath = 3181;  // the Excluded Words dialog's field
// Grid Statistics: the figures, how many warnings, the warnings.
constexpr int16_t IdStatsFigures = 3140;
constexpr int16_t IdStatsWarningCount = 3141;
constexpr int16_t IdStatsWarnings = 3142;
// Find by Pattern: the pattern, the entry a word goes into, how many words
// match, the words.
constexpr int16_t IdPatternField = 3145;
constexpr int16_t IdPatternEntry = 3146;
constexpr int16_t IdPatternCount = 3147;
constexpr int16_t IdPatternList = 3148;
// Earlier Clues: the entry and its answer, how many clues, the clues.
constexpr int16_t IdEarlierEntry = 3150;
constexpr int16_t IdEarlierCount = 3151;
constexpr int16_t IdEarlierList = 3152;

// The by-line dialog of the submission PDF: the name and address.
constexpr int16_t IdByLine = 3210;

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

// ---- the clue list ----
// The clue list itself, the control after the clue editor's edit field in
// its keyboard group.
constexpr int16_t IdClueList = 245;

// ---- the puzzle choosers: list L, OKAY L + 1, QUIT L + 2 ----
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
// The chooser's instruction text.
constexpr int16_t IdChooserText = 251;

// ---- the heading dialog ----
// Its two line fields, made once the dialog is up; the LEFT, CENTER and
// RIGHT buttons of each line, in that order (the justification is the
// button's id less the LEFT one's); DONE and CANCEL; and the commands it
// posts or sends to itself to make the fields and make one again.
constexpr int16_t IdHeading1 = 202;
constexpr int16_t IdHeading2 = 203;
constexpr int16_t IdHeading1Left = 277;
constexpr int16_t IdHeading1Center = 278;
constexpr int16_t IdHeading1Right = 279;
constexpr int16_t IdHeading2Left = 281;
constexpr int16_t IdHeading2Center = 282;
constexpr int16_t IdHeading2Right = 283;
constexpr int16_t IdHeadingDone = 211;
constexpr int16_t IdHeadingCancel = 212;
constexpr int16_t CmdMakeHeadingFields = 280;
constexpr int16_t CmdRemakeHeading1 = 284;
constexpr int16_t CmdRemakeHeading2 = 285;

// ---- the layout dialog ----
// The two commands the layout dialog posts to itself.
constexpr int16_t CmdLayoutLists = 229;
constexpr int16_t CmdInitialFonts = 274;
