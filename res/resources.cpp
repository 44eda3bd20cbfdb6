// The menu "Menu" and the accelerator table "MYKEYS", and their registration.
#include "res/ids.h"
#include "res/res.h"
#include "win/windows.h"

namespace {

// Describes the main menu and its keyboard shortcut as constant tables and hands them to the
// platform. The item arrays hang from the menu bar array as popups, and the bar and the key table
// are each wrapped in a named template that the registration routine passes on by address. An item
// carries the command id it reports and the state it starts in; running code later changes that
// state by id, as the puzzle chooser does when it grays commands.
const MenuItemTemplate FileItems[] = {
    {"E&xit\t        ALT + F4", CmdExit, MF_ENABLED, nullptr, 0},
    {"&Program Files\tShift+P", CmdProgramFiles, MF_ENABLED, nullptr, 0},
};

// Separators have a null text and id 0, a value no command in res/ids.h uses. The chooser finds
// its items with MF_BYCOMMAND, so moving an item within the menu does not disturb it.
const MenuItemTemplate MainOptionItems[] = {
    {"Make a &New Puzzle", CmdNewPuzzle, MF_ENABLED, nullptr, 0},
    {"&Edit a Puzzle", CmdEditPuzzle, MF_GRAYED, nullptr, 0},
    {"&Delete a Puzzle", CmdDeletePuzzle, MF_GRAYED, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Print", CmdPrint, MF_GRAYED, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Solve a Puzzle", CmdSolvePuzzle, MF_GRAYED, nullptr, 0},
    {"&Delete a Solution", CmdDeleteSolution, MF_GRAYED, nullptr, 0},
};

const MenuItemTemplate CurrentOptionItems[] = {
    {"Choose Answer &Font...", CmdAnswerFont, MF_ENABLED, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"Add/Modify &Heading...", CmdHeading, MF_GRAYED, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Save This Puzzle", CmdSavePuzzle, MF_GRAYED, nullptr, 0},
    {"S&ave as...", CmdSaveAs, MF_GRAYED, nullptr, 0},
    {"&Close The Puzzle", CmdClosePuzzle, MF_GRAYED, nullptr, 0},
    {"Cance&l This Puzzle", CmdCancelPuzzle, MF_GRAYED, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"Sa&ve Solution in Progress", CmdSaveSolution, MF_GRAYED, nullptr, 0},
    {"Cl&ose Solution in Progress", CmdCloseSolution, MF_GRAYED, nullptr, 0},
    {"Ca&ncel Solution in Progress", CmdCancelSolution, MF_GRAYED, nullptr, 0},
    {"C&heck/Recheck My Answers", CmdCheckAnswers, MF_GRAYED, nullptr, 0},
};

// Pattern search and the word lists start enabled; the other commands here start gray.
const MenuItemTemplate FillItems[] = {
    {"&Fill the Grid", CmdFillGrid, MF_GRAYED, nullptr, 0},
    {"&Refill", CmdRefill, MF_GRAYED, nullptr, 0},
    {"Fill Se&lection", CmdFillSelection, MF_GRAYED, nullptr, 0},
    {"&Suggest Words...", CmdSuggestWords, MF_GRAYED, nullptr, 0},
    {"Find by &Pattern...", CmdFindPattern, MF_ENABLED, nullptr, 0},
    {"&Undo Fill", CmdUndoFill, MF_GRAYED, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    // Enabled or grayed as the menu opens, for what is on screen then.
    {"Grid S&tatistics...", CmdGridStatistics, MF_GRAYED, nullptr, 0},
    {"&Earlier Clues...", CmdEarlierClues, MF_GRAYED, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Word Lists...", CmdWordLists, MF_ENABLED, nullptr, 0},
};

// Each for the open puzzle; grayed until one is built or edited.
const MenuItemTemplate PublishItems[] = {
    {"&Web Page...", CmdPublishWebPage, MF_GRAYED, nullptr, 0},
    {"&Submission PDF...", CmdPublishPdf, MF_GRAYED, nullptr, 0},
    {"Across Lite .&puz...", CmdPublishPuz, MF_GRAYED, nullptr, 0},
    {"&ipuz...", CmdPublishIpuz, MF_GRAYED, nullptr, 0},
};

// Takes the length from the array's type at compile time, so a popup's count follows its array
// when items are added: FileItems gives 2. A plain pointer does not compile here.
template <typename T, int N>
constexpr int Count(const T (&)[N]) {
  return N;
}

const MenuItemTemplate MenuBar[] = {
    {"&File", 0, MF_POPUP, FileItems, Count(FileItems)},
    {"&Main Options", 0, MF_POPUP, MainOptionItems, Count(MainOptionItems)},
    {"&Current Options", 0, MF_POPUP, CurrentOptionItems, Count(CurrentOptionItems)},
    {"F&ill", 0, MF_POPUP, FillItems, Count(FillItems)},
    {"&Publish", 0, MF_POPUP, PublishItems, Count(PublishItems)},
};

const MenuTemplate Menu = {"Menu", MenuBar, Count(MenuBar)};

// FVIRTKEY makes the key a virtual-key code instead of a character and FALT requires Alt, so
// Alt+F4 sends the same CmdExit as the File menu.
const AccelTemplate MyKeys[] = {
    {FVIRTKEY | FALT, VK_F4, CmdExit},
};

const AccelTableTemplate MyKeysTable = {"MYKEYS", MyKeys, Count(MyKeys)};

}  // namespace

// The templates have static storage, so the addresses passed here stay valid for the whole run.
void RegisterTessaryResources() {
  RegisterMenuResource(&Menu);
  RegisterAcceleratorResource(&MyKeysTable);
  RegisterTessaryDialogs();
}
