// The puzzle chooser: a framed instruction, a sorted list of saved puzzles
// or solutions and the buttons OKAY and QUIT, all children of the main
// window so that it receives the buttons' commands itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "clues/clues.h"
#include "files/data_files.h"
#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "state/state.h"
#include "store/store.h"
#include "win/kernel/cache_folder.h"
#include "win/kernel/regular_file.h"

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
        CmdSaveAs, CmdClosePuzzle, CmdFillGrid, CmdSuggestWords, CmdUndoFill, CmdRefill}) {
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

// A list box line is addressed by a 16-bit signed index: no chooser can
// offer more lines than this, however many names the lists hold.
constexpr int ChooserLines = 32767;

// What filling the list came to: records that name no file of the data
// directory, and names left out because the list box was full.
struct Filling {
  int shown = 0;
  int refused = 0;
  int notShown = 0;
};

bool PuzzleIsComplete(LPCSTR name);

// Adds the names of a list file, with `completeOnly` only the complete
// puzzles that open, until the list box is full. Leaving a puzzle out
// before adding it gives the list the solve chooser has always shown.
void AddListNames(HWND list, LPCSTR listFile, bool completeOnly, Filling* filling) {
  std::string bytes;
  if (!ReadDataFile(listFile, &bytes, MaxListFileSize)) return;
  for (const std::string& record : ListRecords(bytes)) {
    std::memset(szFileName, 0, sizeof szFileName);
    if (DecodeListRecord(record, szFileName) != FormatError::None) {
      filling->refused++;
      continue;
    }
    if (filling->shown >= ChooserLines) {
      filling->notShown++;
      continue;
    }
    if (completeOnly && !PuzzleIsComplete(szFileName)) continue;
    const LRESULT added = SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(szFileName));
    if (added == LB_ERR || added == LB_ERRSPACE) {
      filling->notShown++;
      continue;
    }
    filling->shown++;
  }
  std::memset(szFileName, 0, sizeof szFileName);
}

// Whether a puzzle is complete and opens: its completion byte (two bytes
// before the end) is 'Y' and its grid and clues read as opening reads them,
// so that the list offers only what opening will take. The file is read
// once, whole: it is small, and its opening is what costs.
bool ReadCompletion(LPCSTR name) {
  std::string bytes;
  char completion = 'N', boxFlag = 'A';
  return ReadDataFile(name, &bytes, MaxDataFileSize) &&
         ReadTail(bytes, &completion, &boxFlag) == FormatError::None && completion == 'Y' &&
         CheckPuzzleReadable(bytes) == FormatError::None;
}

// What a file was when its completion was last read. Opening a file costs
// several times what asking for its identity does, and a chooser may list
// thousands, so a file that is still the same (same inode, size and time of
// change) is not read again, in this run or, through the cache file, in the
// next one.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec changed {};
  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};

struct KnownCompletion {
  FileIdentity identity;
  bool complete = false;
  bool asked = false;  // in this filling of the list
};

struct Known {
  std::unordered_map<std::string, KnownCompletion> files;
  bool loaded = false;
  bool changed = false;  // since the cache file was read or written
};

Known& KnownCompletions() {
  static Known known;
  return known;
}

// The answers are kept in $XDG_CACHE_HOME/tessary (~/.cache/tessary), in a
// file for the data folder named on its first line; another data folder
// takes the file over. It is only ever a shortcut, which opening checks
// again: a missing, damaged or foreign file is read as knowing nothing.
const char CacheFileName[] = "complete-puzzles";
const char CacheHeading[] = "tessary complete puzzles 2";

std::string CacheHeadingLine() { return std::string(CacheHeading) + "\t" + ThePath + "\n"; }

// One number of a cache line and the tab or line end after it.
template <typename Number>
bool TakeField(std::string_view* line, Number* value, char end) {
  const char* first = line->data();
  const char* last = first + line->size();
  const auto [stop, error] = std::from_chars(first, last, *value);
  if (error != std::errc() || stop == last || *stop != end) return false;
  line->remove_prefix(static_cast<size_t>(stop + 1 - first));
  return true;
}

// NAME, device, inode, size, seconds and nanoseconds of the time of change,
// and Y or N, separated by tabs.
bool ReadCacheLine(std::string_view line, std::string* name, KnownCompletion* known) {
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos || tab >= static_cast<size_t>(NameFieldSize)) return false;
  name->assign(line.substr(0, tab));
  if (!IsSafeFileName(name->c_str())) return false;
  line.remove_prefix(tab + 1);
  unsigned long long device = 0, inode = 0;
  long long size = 0, seconds = 0;
  long nanoseconds = 0;
  if (!TakeField(&line, &device, '\t') || !TakeField(&line, &inode, '\t') ||
      !TakeField(&line, &size, '\t') || !TakeField(&line, &seconds, '\t') ||
      !TakeField(&line, &nanoseconds, '\t') || line.size() != 1 ||
      (line[0] != 'Y' && line[0] != 'N'))
    return false;
  known->identity.device = static_cast<dev_t>(device);
  known->identity.inode = static_cast<ino_t>(inode);
  known->identity.size = static_cast<off_t>(size);
  known->identity.changed.tv_sec = static_cast<time_t>(seconds);
  known->identity.changed.tv_nsec = nanoseconds;
  known->complete = line[0] == 'Y';
  known->asked = false;
  return true;
}

// A cache never holds more answers than a chooser shows names.
constexpr size_t MaxCacheFileSize = size_t{8} << 20;

void LoadKnownCompletions(Known* known) {
  known->loaded = true;
  const std::string directory = win::kernel::CacheFolderPath();
  if (directory.empty() || NoDataDirectory) return;
  // A cache that is no ordinary file (a named pipe would hold the chooser
  // up), too long, or whose check line does not match its lines is read as
  // knowing nothing, and is replaced when the answers are next kept.
  std::string bytes;
  const win::kernel::FileRead read = win::kernel::ReadRegularFile(
      directory + "/" + CacheFileName, MaxCacheFileSize, "a cache", &bytes);
  const std::string heading = CacheHeadingLine();
  if (read.refusal != win::kernel::ReadRefusal::None || !win::kernel::UnsealCache(&bytes) ||
      bytes.rfind(heading, 0) != 0) {
    known->changed = true;
    return;
  }
  std::string_view rest(bytes);
  rest.remove_prefix(heading.size());
  std::string name;
  KnownCompletion entry;
  // A last line without its line end is left out with the rest.
  for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
    if (ReadCacheLine(rest.substr(0, end), &name, &entry)) known->files[name] = entry;
  }
}

// Keeps the answers of the names just listed (a deleted puzzle's go),
// written whole beside the cache file and renamed, so that two instances at
// once leave one version or the other. Nothing here is told the user: a
// cache that cannot be written only costs the next run time.
void SaveKnownCompletions(Known* known) {
  for (auto entry = known->files.begin(); entry != known->files.end();) {
    if (!entry->second.asked) {
      entry = known->files.erase(entry);
      known->changed = true;
    } else {
      entry->second.asked = false;
      ++entry;
    }
  }
  if (!known->changed || NoDataDirectory) return;
  known->changed = false;
  const std::string directory = win::kernel::MadeCacheFolder();
  if (directory.empty()) return;
  std::string bytes = CacheHeadingLine();
  char line[NameFieldSize + 128];
  for (const auto& [name, entry] : known->files) {
    const FileIdentity& id = entry.identity;
    std::snprintf(line, sizeof line, "%s\t%llu\t%llu\t%lld\t%lld\t%ld\t%c\n", name.c_str(),
                  static_cast<unsigned long long>(id.device),
                  static_cast<unsigned long long>(id.inode), static_cast<long long>(id.size),
                  static_cast<long long>(id.changed.tv_sec), static_cast<long>(id.changed.tv_nsec),
                  entry.complete ? 'Y' : 'N');
    bytes += line;
  }
  win::kernel::ReplaceCacheFile(directory, CacheFileName, win::kernel::SealCache(bytes));
}

bool PuzzleIsComplete(LPCSTR name) {
  if (!IsSafeFileName(name)) return false;
  Known& known = KnownCompletions();
  if (!known.loaded) LoadKnownCompletions(&known);
  struct stat st;
  if (stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const FileIdentity identity{st.st_dev, st.st_ino, st.st_size, st.st_ctim};
  auto found = known.files.find(name);
  if (found != known.files.end() && found->second.identity == identity) {
    found->second.asked = true;
    return found->second.complete;
  }
  const bool complete = ReadCompletion(name);
  // The time of change is kept only to the clock's tick: a file changed in
  // the last second could change again unseen, so it is read every time.
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  if (now.tv_sec - identity.changed.tv_sec > 1) {
    known.files[name] = KnownCompletion{identity, complete, true};
    known.changed = true;
  } else if (found != known.files.end()) {
    known.files.erase(found);
    known.changed = true;
  }
  return complete;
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

  Filling filling;
  if (TASK != TaskDeleteSolution)
    AddListNames(child[1], PuzzleListName, TASK == TaskSolve, &filling);
  if (TASK == TaskSolve) SaveKnownCompletions(&KnownCompletions());
  if (TASK == TaskSolve || TASK == TaskDeleteSolution)
    AddListNames(child[1], SolutionListName, false, &filling);
  const int refused = filling.refused;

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
  // A full library is never shown as an empty one: what fits is offered,
  // and the user is told that there is more.
  if (filling.notShown > 0) {
    char text[300];
    std::snprintf(text, sizeof text,
                  "The name lists hold more names than the chooser can show (%d at most), so %d "
                  "of them are not offered here.",
                  ChooserLines, filling.notShown);
    MessageBox(hwnd, text, "Puzzle Names", MB_OK);
    SetFocus(child[1]);
  }
}
