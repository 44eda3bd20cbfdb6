// The puzzle chooser: a framed instruction, a sorted list of saved puzzles
// or solutions and the buttons OKAY and QUIT, all children of the main
// window so that it receives the buttons' commands itself.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/crosswrd.h"
#include "store/format.h"

namespace {

const char MeasureSentence[] = " Please highlight the desired puzzle, ";
static_assert(sizeof MeasureSentence - 1 == 38, "the instruction box is measured on 38 characters");

const char PickTemplate[] = "Please highlight the desired puzzle for %s, then choose 'OKAY'.";
const char SolveInstruction[] =
    "Highlight a puzzle to solve or a 'Solution' to continue, then choose 'OKAY'. Names with "
    "numerical extensions are 'Solutions'";
const char DeleteSolutionInstruction[] = "Highlight the 'Solution' to delete, then choose 'OKAY'.";
constexpr int InstructionSize = 125;
static_assert(sizeof SolveInstruction <= InstructionSize, "the longest instruction fits");

void GrayMainOptions(HWND hwnd) {
  Hmenu = GetMenu(hwnd);
  for (int16_t id :
       {CmdNewPuzzle, CmdEditPuzzle, CmdDeletePuzzle, CmdDeleteSolution, CmdPrint, CmdSolvePuzzle,
        CmdSaveAs, CmdClosePuzzle, CmdFillGrid, CmdSuggestWords, CmdUndoFill}) {
    EnableMenuItem(Hmenu, id, MF_BYCOMMAND | MF_GRAYED);
  }
}

void MakeInstruction(char* text) {
  std::memset(text, 0, InstructionSize);
  switch (TASK) {
    case TaskEditPuzzle:
      std::snprintf(text, InstructionSize, PickTemplate, "EDITING");
      break;
    case TaskDeletePuzzle:
      std::snprintf(text, InstructionSize, PickTemplate, "DELETION");
      break;
    case TaskSolve:
      std::snprintf(text, InstructionSize, "%s", SolveInstruction);
      break;
    default:
      std::snprintf(text, InstructionSize, "%s", DeleteSolutionInstruction);
      break;
  }
}

// Half of a 16-bit difference. A screen too narrow for the box (or a box
// too narrow for the list) would give a position far off to the right;
// the chooser then starts at the left edge instead, where it can be seen.
int16_t HalfOfExcess(int whole, int part) { return whole > part ? (whole - part) / 2 : 0; }

// Adds the names of a list file; returns how many records were left out
// because they name no file of the data directory.
int AddListNames(HWND list, LPCSTR listFile) {
  std::string bytes;
  if (!ReadDataFile(listFile, &bytes, MaxListFileSize)) return 0;
  int refused = 0;
  for (const std::string& record : ListRecords(bytes)) {
    std::memset(szFileName, 0, sizeof szFileName);
    if (DecodeListRecord(record, szFileName) != FormatError::None) {
      refused++;
      continue;
    }
    SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(szFileName));
  }
  std::memset(szFileName, 0, sizeof szFileName);
  return refused;
}

// The completion byte stands two bytes before the end of a puzzle file, so
// only the last two bytes are read first. A file too large to be one of ours
// counts as not complete, as when read whole. A complete puzzle that cannot
// be opened (its grid or clues are damaged) is not offered either, so that
// the list offers only what opening will take.
bool ReadCompletion(LPCSTR name) {
  const HFILE file = _lopen(name, OF_READ);
  if (file == HFILE_ERROR) return false;
  char tail[2];
  const LONG at = _llseek(file, -2, FILE_END);
  const bool read = at != HFILE_ERROR && at + 2 <= MaxDataFileSize &&
                    _lread(file, tail, sizeof tail) == sizeof tail;
  _lclose(file);
  char completion = 'N', boxFlag = 'A';
  if (!read ||
      ReadTail(std::string_view(tail, sizeof tail), &completion, &boxFlag) != FormatError::None ||
      completion != 'Y')
    return false;
  std::string bytes;
  return ReadDataFile(name, &bytes, MaxDataFileSize) &&
         CheckPuzzleReadable(bytes) == FormatError::None;
}

// What a file was when its completion was last read. Opening a file costs
// several times what asking for its identity does, and a chooser may list
// thousands, so a file that is still the same (same inode, size and time of
// change) is not read again while the program runs.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec changed {};
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

struct KnownCompletion {
  FileIdentity identity;
  bool complete = false;
};

std::unordered_map<std::string, KnownCompletion>& KnownCompletions() {
  static std::unordered_map<std::string, KnownCompletion> known;
  return known;
}

bool PuzzleIsComplete(LPCSTR name) {
  if (!IsSafeFileName(name)) return false;
  struct stat st;
  if (stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const FileIdentity identity{st.st_dev, st.st_ino, st.st_size, st.st_ctim};
  auto& known = KnownCompletions();
  auto found = known.find(name);
  if (found != known.end() && found->second.identity == identity) return found->second.complete;
  const bool complete = ReadCompletion(name);
  // The time of change is kept only to the clock's tick: a file changed in
  // the last second could change again unseen, so it is read every time.
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  if (now.tv_sec - identity.changed.tv_sec > 1) {
    known[name] = KnownCompletion{identity, complete};
  } else {
    known.erase(name);
  }
  return complete;
}

// Goes backwards so that deleting a line keeps the indices still to visit.
void KeepCompletePuzzles(HWND list) {
  const int16_t lines = static_cast<int16_t>(SendMessage(list, LB_GETCOUNT, 0, 0));
  char name[NameFieldSize + 1];
  for (int16_t k = static_cast<int16_t>(lines - 1); k >= 0; k--) {
    std::memset(name, 0, sizeof name);
    if (SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(k), 0) > NameFieldSize ||
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(k), PointerToLParam(name)) == LB_ERR ||
        !PuzzleIsComplete(name)) {
      SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(k), 0);
    }
  }
}

}  // namespace

void SetEditViewScreen(HWND hwnd, int16_t indxLB, int16_t indxBN, int16_t indxQ) {
  GrayMainOptions(hwnd);
  DestroyChild(0);

  HDC dc = GetDC(hwnd);
  GetTextMetrics(dc, &tm);
  char instruction[InstructionSize];
  MakeInstruction(instruction);
  // Four lines of the instruction show whole inside the frame, in a box
  // that grows where a face wraps the instruction into a fifth line.
  const int16_t boxWidth = BoxWidthForLines(
      dc, instruction,
      static_cast<int16_t>(LOWORD(GetTextExtent(dc, MeasureSentence, sizeof MeasureSentence - 1)) +
                           3 * tm.tmAveCharWidth),
      4);
  ReleaseDC(hwnd, dc);
  const int16_t h = tm.tmHeight;
  const int16_t m = tm.tmMaxCharWidth;
  const int16_t e = tm.tmExternalLeading;
  const int16_t frame = static_cast<int16_t>(2 * GetSystemMetrics(SM_CYBORDER));

  const int16_t x0 = HalfOfExcess(ScreenX, boxWidth);
  const int16_t y0 = static_cast<int16_t>(3 * ScreenX / 100);
  const int16_t xl = static_cast<int16_t>(x0 + HalfOfExcess(boxWidth, 13 * m));

  child[0] = CreateWindow("static", instruction, WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTER, x0,
                          y0, boxWidth, 4 * h + frame, hwnd, static_cast<HMENU>(IdChooserText),
                          hInstance, nullptr);
  child[1] = CreateWindow("listbox", "",
                          WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP |
                              LBS_DISABLENOSCROLL | LBS_SORT,
                          xl, y0 + 4 * h + frame, 13 * m, 14 * h, hwnd, static_cast<HMENU>(indxLB),
                          hInstance, nullptr);
  child[2] = CreateWindow("button", "OKAY", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                          xl, y0 + 19 * h + frame, 4 * m, 2 * (h + e), hwnd,
                          static_cast<HMENU>(indxBN), hInstance, nullptr);
  child[3] = CreateWindow("button", "QUIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                          xl + 6 * m, y0 + 19 * h + frame, 4 * m, 2 * (h + e), hwnd,
                          static_cast<HMENU>(indxQ), hInstance, nullptr);

  int refused = 0;
  if (TASK != TaskDeleteSolution) {
    refused += AddListNames(child[1], PuzzleListName);
    if (TASK == TaskSolve) KeepCompletePuzzles(child[1]);
  }
  if (TASK == TaskSolve || TASK == TaskDeleteSolution) {
    refused += AddListNames(child[1], SolutionListName);
  }

  SetFocus(child[1]);
  SendMessage(child[1], LB_SETCURSEL, 0, 0);
  SubClassMakeProcs(hwnd, indxLB, indxQ);

  // Told once the chooser stands, so that the user can go on with it, and
  // once a run: the record stays in its list file (it is never opened or
  // deleted as a path), so every chooser would find it again.
  static bool refusalTold = false;
  if (refused > 0 && !refusalTold) {
    refusalTold = true;
    MessageBox(hwnd,
               "A name list holds a record that is not the name of a file in the data "
               "directory. It is not shown.",
               "Puzzle Names", MB_OK);
    SetFocus(child[1]);
  }
}
