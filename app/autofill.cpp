// Filling the grid from word lists: Fill the Grid with its progress box,
// Undo Fill, Suggest Words and the Word Lists dialog. The search itself is
// the fill engine's; this file turns the grid into the engine's form and
// back, and keeps the window alive while the engine searches.
#include "app/autofill.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/tools.h"
#include "fill/fill.h"
#include "fill/race.h"
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"

namespace {

// The procedure instance of the fill's progress box, and its Cancel.
FARPROC lpfnFillBox = NULLPROC;
int16_t bFillCancel = 0;

const char FillTitle[] = "Fill the Grid";
const char ListsTitle[] = "Word Lists";
const char SuggestTitle[] = "Suggest Words";
// The suggestion list shows at most this many words: more is no help to a
// maker choosing one, and a long list would slow the dialog's opening.
constexpr size_t MostSuggestionsShown = 1000;
// The progress box's figures are rewritten at most this often.
constexpr DWORD ProgressEveryMs = 100;

// What the fills wrote into the open puzzle, one byte a square, for Refill,
// Undo Fill and the suggestions; empty strings when no fill was made since
// the puzzle was opened. A letter a fill wrote counts as filled, not typed,
// until the maker types over it; saving keeps that, opening a puzzle ends it.
struct FillMemory {
  std::string filled;        // 1: a fill's letter, not typed over
  std::string lastFill;      // 1: the same, written by the last fill: what Undo Fill takes back
  std::string before;        // the grid before the last fill
  std::string filledBefore;  // `filled` before the last fill
};
FillMemory Memory;

// Each fill of a run takes the next seed, so that Fill the Grid again (or
// Refill) gives another grid; the first is drawn at random, so that two
// runs of the program do not offer the same fills in the same order.
std::uint64_t NextSeed = 0;

std::uint64_t TakeSeed() {
  if (NextSeed == 0) {
    std::random_device device;
    NextSeed = (static_cast<std::uint64_t>(device()) << 32 | device()) | 1;
  }
  return NextSeed++;
}

// ---- the word lists and their index ----

}  // namespace

void DropWordIndex() {
  delete FillIndex;
  FillIndex = nullptr;
  delete FillWords;
  FillWords = nullptr;
}

namespace {
// Reads the lists and makes their index behind the progress box; defined
// with the box below. FALSE when Cancel was pressed.
BOOL BuildWordIndexBehindBox(HWND hwnd);
}  // namespace

// Makes the index of the active lists unless it is there. A list that
// cannot be read is named in a message and left out; FALSE when no word is
// left to fill with (also said in a message) or the maker cancelled.
BOOL MakeWordIndex(HWND hwnd) {
  if (FillIndex == nullptr && !BuildWordIndexBehindBox(hwnd)) return FALSE;
  if (FillIndex == nullptr) return FALSE;
  if (FillIndex->Size() == 0) {
    MessageBox(hwnd,
               "The active word lists give no word to fill with (or none scored as high as "
               "the lowest score used).\nChoose the lists in Word Lists in the Fill menu.",
               ListsTitle, MB_OK);
    return FALSE;
  }
  return TRUE;
}

namespace {

// ---- the grid in the engine's form ----

bool GridIsBeingBuilt() {
  return (TASK == TaskNewPuzzle || TASK == TaskEditPuzzle) && SquaresAreNumbered != 0 &&
         makingshade == 0 && AnswerPtr != nullptr && NumSqs >= MinGridSize && NumSqs <= MaxGridSize;
}

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The grid as the engine reads it. An open square that holds something
// other than a letter (a digit, a sign) stops a fill, which would
// otherwise have to keep or overwrite it: *odd is its index. With
// oddAsEmpty such a square counts as empty instead.
bool EngineGrid(fill::Grid* grid, int* odd, bool oddAsEmpty) {
  const int total = NumSqs * NumSqs;
  grid->size = NumSqs;
  grid->cells.assign(static_cast<size_t>(total), '.');
  for (int k = 0; k < total; k++) {
    const char c = AnswerPtr[k];
    if (c == '$') {
      grid->cells[static_cast<size_t>(k)] = '#';
    } else if (IsLetter(c)) {
      grid->cells[static_cast<size_t>(k)] = c;
    } else if (c != ' ' && !oddAsEmpty) {
      *odd = k;
      return false;
    }
  }
  return true;
}

// "17 Across": the clue number of the entry that starts at place.
std::string EntryName(const fill::EntryPlace& place) {
  const char* way = place.direction == fill::Direction::Across ? "Across" : "Down";
  const int triples = NumLocSize / 3;
  for (int k = 0; k < triples; k++) {
    if (NumberedLocations[3 * k + 1] == place.row && NumberedLocations[3 * k + 2] == place.col)
      return std::to_string(NumberedLocations[3 * k]) + " " + way;
  }
  return std::string("the ") + way + " entry at row " + std::to_string(place.row + 1) +
         ", column " + std::to_string(place.col + 1);
}

// The squares of the entry that starts at place.
std::vector<int> EntrySquares(const fill::Grid& grid, const fill::EntryPlace& place) {
  std::vector<int> squares;
  const int n = grid.size;
  const bool across = place.direction == fill::Direction::Across;
  for (int r = place.row, c = place.col; r < n && c < n; across ? c++ : r++) {
    if (grid.cells[static_cast<size_t>(r * n + c)] == '#') break;
    squares.push_back(r * n + c);
  }
  return squares;
}

void AddChanges(int count) {
  // The counter only says whether there is something to save; it must not
  // wrap round to "nothing".
  changes = static_cast<int16_t>(std::min(32767, changes + count));
}

void RepaintGrid(HWND hwnd) { InvalidateRect(hwnd, &PuzzleRect, TRUE); }

bool HasMark(const std::string& marks) { return marks.find('\1') != std::string::npos; }

bool MemoryFitsGrid() {
  return AnswerPtr != nullptr &&
         Memory.filled.size() == static_cast<size_t>(NumSqs) * static_cast<size_t>(NumSqs);
}

// Undo Fill while the last fill has a letter the maker has not typed over;
// Refill while any fill's letter stands.
void SetFillItems(HWND hwnd) {
  const bool known = MemoryFitsGrid();
  Hmenu = GetMenu(hwnd);
  EnableMenuItem(Hmenu, CmdUndoFill,
                 MF_BYCOMMAND | (known && HasMark(Memory.lastFill) ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(Hmenu, CmdRefill,
                 MF_BYCOMMAND | (known && HasMark(Memory.filled) ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

KeptFocus KeepFocus() {
  KeptFocus kept;
  kept.focus = GetFocus();
  GetCaretPos(&kept.caret);
  return kept;
}

void RestoreFocus(const KeptFocus& kept) {
  if (kept.focus != 0 && IsWindow(kept.focus)) SetFocus(kept.focus);
  if (kept.focus == Mainwnd && puzzledisplayed != 0) {
    CreateCaret(Mainwnd, 0, SqW / 6, SqW);
    SetCaretPos(kept.caret.x, kept.caret.y);
    ShowCaret(Mainwnd);
  }
}

namespace {

// ---- the progress box ----

struct FillRun {
  HWND main = 0;
  DWORD lastShown = 0;
  bool shownOnce = false;
};

void ShowProgress(FillRun& run, const fill::Progress& progress) {
  const DWORD now = GetTickCount();
  if (hDlgFill == 0 || (run.shownOnce && now - run.lastShown < ProgressEveryMs)) return;
  run.shownOnce = true;
  run.lastShown = now;
  char text[64];
  std::snprintf(text, sizeof text, "Entries filled: %d of %d", progress.entries_filled,
                progress.entries_total);
  SetDlgItemText(hDlgFill, IdFillCount, text);
  std::snprintf(text, sizeof text, "Time: %d s", static_cast<int>(progress.seconds));
  SetDlgItemText(hDlgFill, IdFillTime, text);
}

// The messages of the whole program go on being handled while the box is
// up (the grid repaints, the box's Cancel is seen at once).
void PumpFillMessages(const FillRun& run) {
  MSG msg;
  while (bFillCancel == 0 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The program is ending: the search stops and the main loop sees it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      bFillCancel = 1;
      break;
    }
    if (hDlgFill == 0 || !IsDialogMessage(hDlgFill, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  if (!IsWindow(run.main)) bFillCancel = 1;
}

// The engine's callback; FALSE stops the search.
bool KeepFilling(const fill::Progress& progress, void* context) {
  FillRun& run = *static_cast<FillRun*>(context);
  PumpFillMessages(run);
  if (bFillCancel == 0) ShowProgress(run, progress);
  return bFillCancel == 0;
}

// ---- the lists read and their index made behind the box ----

// The lists are read and their index made on a thread of its own, so that
// the box shows at once and takes Cancel while a long list is read. The
// engine cannot stop a list part way, so a cancelled build runs on beside
// the program, touching nothing of it, and gives its memory back when it
// ends; a fill with the same lists before then takes it up again.
struct IndexBuild {
  FillSettings settings;
  std::mutex lock;
  std::condition_variable finished;
  // Under lock:
  bool done = false;
  bool abandoned = false;  // nobody waits for it: its words are dropped
  std::unique_ptr<fill::WordList> words;
  std::unique_ptr<fill::WordIndex> index;
  std::string problems;  // a line for each list that could not be read
  bool shortOfMemory = false;
};

// A cancelled build that may still run.
std::shared_ptr<IndexBuild>& CancelledBuild() {
  static std::shared_ptr<IndexBuild> build;
  return build;
}

// Before the box opens, a build is given this long: most lists are read by
// then, and no box flashes up and away.
constexpr auto QuietBuild = std::chrono::milliseconds(100);
// How often the box's messages are handled while the lists are read.
constexpr auto BuildPumpEvery = std::chrono::milliseconds(15);

void BuildIndex(const std::shared_ptr<IndexBuild>& build) {
  const FillSettings& settings = build->settings;
  auto words = std::make_unique<fill::WordList>();
  std::unique_ptr<fill::WordIndex> index;
  bool shortOfMemory = false;
  std::string problems = LoadActiveLists(settings, *words, &shortOfMemory);
  if (!shortOfMemory) {
    try {
      index = std::make_unique<fill::WordIndex>(*words, settings.lowestScore);
    } catch (const std::bad_alloc&) {
      problems += "There is not enough memory for the index of the word lists.\n";
      shortOfMemory = true;
    }
  }
  // A list cut short by the memory would fill from a fragment: none is used.
  if (shortOfMemory) {
    index.reset();
    words.reset();
  }
  {
    const std::lock_guard<std::mutex> held(build->lock);
    if (!build->abandoned) {
      build->words = std::move(words);
      build->index = std::move(index);
      build->problems = problems;
      build->shortOfMemory = shortOfMemory;
    }
    build->done = true;
  }
  build->finished.notify_all();
  // What was not handed over goes, and the freed memory goes back to the
  // system rather than staying with the program.
  index.reset();
  words.reset();
  malloc_trim(0);
}

bool SameLists(const FillSettings& a, const FillSettings& b) {
  return a.useDefaultList == b.useDefaultList && a.files == b.files && a.unscored == b.unscored &&
         a.excludedFile == b.excludedFile && a.lowestScore == b.lowestScore;
}

// A build of these lists: the cancelled one taken up again while it runs,
// else a new one.
std::shared_ptr<IndexBuild> StartBuild(const FillSettings& settings) {
  std::shared_ptr<IndexBuild> build = std::move(CancelledBuild());
  CancelledBuild().reset();
  if (build != nullptr && SameLists(build->settings, settings)) {
    const std::lock_guard<std::mutex> held(build->lock);
    if (!build->done) {
      build->abandoned = false;
      return build;
    }
  }
  build = std::make_shared<IndexBuild>();
  build->settings = settings;
  try {
    std::thread(BuildIndex, build).detach();
  } catch (const std::system_error&) {
    BuildIndex(build);  // no thread to be had: the lists are read here
  }
  return build;
}

bool WaitForBuild(IndexBuild& build, std::chrono::milliseconds most) {
  std::unique_lock<std::mutex> held(build.lock);
  return build.finished.wait_for(held, most, [&] { return build.done; });
}

BOOL BuildWordIndexBehindBox(HWND hwnd) {
  const std::shared_ptr<IndexBuild> build = StartBuild(ReadFillSettings());
  HCURSOR keptCursor = SetCursor(LoadCursor(0, IDC_WAIT));
  bool cancelled = false;
  if (!WaitForBuild(*build, QuietBuild)) {
    const KeptFocus kept = KeepFocus();
    EnableWindow(hwnd, FALSE);
    bFillCancel = 0;
    lpfnFillBox = MakeDlgProcInstance(FILLBOXPROC, hInstance);
    hDlgFill = CreateDialog(hInstance, "FillBox", hwnd, lpfnFillBox);
    if (hDlgFill != 0) {
      SetWindowText(hDlgFill, ListsTitle);
      SetDlgItemText(hDlgFill, IdFillStatus, "Reading the word lists...");
      const size_t lists = build->settings.files.size() + (build->settings.useDefaultList ? 1 : 0);
      char count[32];
      std::snprintf(count, sizeof count, "%zu list%s", lists, lists == 1 ? "" : "s");
      SetDlgItemText(hDlgFill, IdFillCount, count);
      SetFocus(GetDlgItem(hDlgFill, IDCANCEL));
      UpdateWindow(hDlgFill);
    }
    FillRun run;
    run.main = hwnd;
    const DWORD start = GetTickCount();
    int shownSeconds = -1;
    for (;;) {
      PumpFillMessages(run);
      if (bFillCancel != 0) {
        cancelled = true;
        break;
      }
      if (WaitForBuild(*build, BuildPumpEvery)) break;
      const int seconds = static_cast<int>((GetTickCount() - start) / 1000);
      if (hDlgFill != 0 && seconds != shownSeconds) {
        char text[32];
        std::snprintf(text, sizeof text, "Time: %d s", seconds);
        SetDlgItemText(hDlgFill, IdFillTime, text);
        shownSeconds = seconds;
      }
    }
    if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    if (hDlgFill != 0 && IsWindow(hDlgFill)) DestroyWindow(hDlgFill);
    hDlgFill = 0;
    FreeProcInstance(lpfnFillBox);
    lpfnFillBox = NULLPROC;
    if (IsWindow(hwnd)) {
      RestoreFocus(kept);
    } else {
      cancelled = true;
    }
  }
  SetCursor(keptCursor);
  std::unique_lock<std::mutex> held(build->lock);
  if (cancelled && !build->done) {
    build->abandoned = true;
    held.unlock();
    CancelledBuild() = build;
    return FALSE;
  }
  // Done: its index is kept even when Cancel came too late to stop it.
  FillIndex = build->index.release();
  FillWords = build->words.release();
  const std::string problems = build->problems;
  const bool shortOfMemory = build->shortOfMemory;
  held.unlock();
  if (cancelled) return FALSE;
  if (shortOfMemory) {
    MessageBox(hwnd,
               (problems + "\nNo list is used. Close other programs, or choose smaller lists "
                           "in Word Lists in the Fill menu.")
                   .c_str(),
               ListsTitle, MB_OK);
    return FALSE;
  }
  if (!problems.empty()) {
    MessageBox(hwnd,
               (problems + "\nThe other lists are used; Word Lists in the Fill menu changes them.")
                   .c_str(),
               ListsTitle, MB_OK);
  }
  return TRUE;
}

// Letters of the filled grid into the squares the search was given open,
// remembered as a fill's; a square the search left open (a partial fill, or
// outside a region) is left empty. The number of squares whose letter
// changed.
int TakeFill(const fill::Grid& asked, const fill::Grid& filled) {
  const size_t total = static_cast<size_t>(NumSqs) * static_cast<size_t>(NumSqs);
  if (!MemoryFitsGrid()) Memory.filled.assign(total, '\0');
  Memory.before.assign(AnswerPtr, total);
  Memory.filledBefore = Memory.filled;
  Memory.lastFill.assign(total, '\0');
  int changed = 0;
  for (size_t k = 0; k < total; k++) {
    if (asked.cells[k] != '.') continue;
    const char c = IsLetter(filled.cells[k]) ? filled.cells[k] : ' ';
    changed += AnswerPtr[k] != c;
    AnswerPtr[k] = c;
    if (c == ' ') {
      Memory.filled[k] = '\0';
      continue;
    }
    Memory.filled[k] = '\1';
    Memory.lastFill[k] = '\1';
  }
  return changed;
}

// The search kept every square it was not given open and put a letter in
// every one it was (or, in a partial fill, left it open); the open squares
// outside a region stay open.
bool FillFits(const fill::Grid& asked, const fill::Grid& filled,
              const std::vector<std::uint8_t>& region, bool partial) {
  if (filled.size != asked.size || filled.cells.size() != asked.cells.size()) return false;
  for (size_t k = 0; k < asked.cells.size(); k++) {
    const char c = filled.cells[k];
    const bool open = asked.cells[k] == '.';
    const bool stays = open && !region.empty() && region[k] == 0;
    if (stays ? c != '.' : open ? !(IsLetter(c) || (partial && c == '.')) : c != asked.cells[k])
      return false;
  }
  return true;
}

// Takes a fill the search gave into the grid; false, with a message, when
// it does not fit the grid it was asked for.
bool TakeFillIn(HWND hwnd, const fill::Grid& asked, const fill::Grid& filled,
                const std::vector<std::uint8_t>& region, bool partial) {
  if (!FillFits(asked, filled, region, partial)) {
    MessageBox(hwnd, "The fill did not fit the grid; the grid is as it was.", FillTitle, MB_OK);
    return false;
  }
  AddChanges(TakeFill(asked, filled));
  SetFillItems(hwnd);
  RepaintGrid(hwnd);
  return true;
}

// "17 Across  TOAST  40": an entry of a fill's report.
std::string ReportLine(const fill::ScoredEntry& entry) {
  return EntryName(entry.place) + "  " + entry.word + "  " + std::to_string(entry.score);
}

// What a fill gave: the mean score of the words it wrote and its weakest
// entries, the ones a maker would look at first to better the fill.
void TellFilled(HWND hwnd, const fill::FillResult& result) {
  char mean[32];
  std::snprintf(mean, sizeof mean, "%.0f", result.mean_score);
  std::string text = std::string("The grid is filled. The words it wrote score ") + mean +
                     " on average (100 is the most common).";
  if (!result.weakest.empty()) {
    text += "\n\nThe weakest entries:";
    for (const fill::ScoredEntry& entry : result.weakest) {
      text += '\n';
      text += ReportLine(entry);
    }
  }
  MessageBox(hwnd, text.c_str(), FillTitle, MB_OK);
}

// No fill: whether one is known not to exist, the entry that failed most,
// and, when the time ran out, the closest fill found offered behind a
// question. TRUE when the maker takes that partial fill.
bool TellNoFill(HWND hwnd, const fill::FillResult& result, int seconds, bool selection) {
  std::string text = result.proved_impossible
                         ? std::string("The active word lists cannot fill this ") +
                               (selection ? "selection." : "grid.")
                         : "No fill was found within " + std::to_string(seconds) +
                               (seconds == 1 ? " second" : " seconds") +
                               "; whether one exists is not known.";
  if (result.most_failed.row >= 0)
    text += "\nThe entry that failed most often: " + EntryName(result.most_failed) + ".";
  const bool offer = !result.proved_impossible && result.partial_entries > 0 &&
                     result.partial.cells.find('.') != std::string::npos;
  if (!offer) {
    text += "\nThe grid is as it was.";
    MessageBox(hwnd, text.c_str(), FillTitle, MB_OK);
    return false;
  }
  text += "\n\nThe closest fill found has " + std::to_string(result.partial_entries) +
          " entries filled and leaves the rest empty. Put it into the grid? (Undo Fill takes it "
          "back.)";
  return MessageBox(hwnd, text.c_str(), FillTitle, MB_YESNO) == IDYES;
}

// ---- suggestions ----

// What the suggestion dialog shows.
struct SuggestionView {
  std::string heading;  // "17 Across:  A?B??"
  std::vector<fill::Suggestion> words;
  std::vector<std::string> listNames;  // by the lists' numbers in the word list
};

// The names the suggestions give the lists: the default list, then each of
// the maker's files by its name without the folder.
std::vector<std::string> ListNames(const FillSettings& settings) {
  std::vector<std::string> names = {"default list"};
  for (const std::string& path : settings.files) {
    const size_t slash = path.find_last_of('/');
    names.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
  }
  return names;
}

// "TOAST  (85, default list)": a suggestion with its score and the list
// that gave the score.
std::string SuggestionRow(const SuggestionView& view, const fill::Suggestion& suggestion) {
  std::string row = suggestion.word + "  (" + std::to_string(suggestion.score);
  int score = 0, source = -1;
  if (FillWords != nullptr && FillWords->Lookup(suggestion.word, &score, &source) && source >= 0 &&
      static_cast<size_t>(source) < view.listNames.size())
    row += ", " + view.listNames[static_cast<size_t>(source)];
  return row + ")";
}
const SuggestionView* ShownSuggestions = nullptr;

}  // namespace

// The list made as tall as a whole number of its rows, so that no word at
// its foot is shown cut in half.
void WholeRows(HWND list) {
  // A row is one line of the list's font.
  HDC dc = GetDC(list);
  const HFONT font = static_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0));
  const HGDIOBJ kept = font != 0 ? SelectObject(dc, font) : 0;
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  if (kept != 0) SelectObject(dc, kept);
  ReleaseDC(list, dc);
  RECT client = {0, 0, 0, 0}, frame = {0, 0, 0, 0};
  GetClientRect(list, &client);
  const int rowHeight = metrics.tmHeight;
  if (rowHeight <= 0 || client.bottom < rowHeight) return;
  const int spare = client.bottom % rowHeight;
  if (spare == 0) return;
  GetWindowRect(list, &frame);
  POINT topLeft = {frame.left, frame.top};
  ScreenToClient(GetParent(list), &topLeft);
  MoveWindow(list, topLeft.x, topLeft.y, frame.right - frame.left, frame.bottom - frame.top - spare,
             TRUE);
}

namespace {

void ShowWordCount(HWND hDlg, size_t count) {
  char text[100];
  if (count == 0) {
    std::snprintf(text, sizeof text, "No word of the active lists fits.");
  } else if (count == 1) {
    std::snprintf(text, sizeof text, "1 word fits:");
  } else if (count <= MostSuggestionsShown) {
    std::snprintf(text, sizeof text, "%zu words fit, the best first:", count);
  } else {
    std::snprintf(text, sizeof text, "%zu words fit; the best %zu are shown:", count,
                  MostSuggestionsShown);
  }
  SetDlgItemText(hDlg, IdSuggestCount, text);
}

}  // namespace

void ForgetFillMemory(HWND hwnd) {
  Memory = FillMemory();
  SetFillItems(hwnd);
}

void NoteTypedFillSquare(HWND hwnd, int square) {
  if (!MemoryFitsGrid() || square < 0 || static_cast<size_t>(square) >= Memory.filled.size())
    return;
  const size_t k = static_cast<size_t>(square);
  if (Memory.filled[k] == '\0' && Memory.lastFill[k] == '\0') return;
  Memory.filled[k] = '\0';
  Memory.lastFill[k] = '\0';
  SetFillItems(hwnd);
}

namespace {

// Fills the open squares of `asked` (the grid with what is to be filled
// left open), or those of the region, and takes the letters in; a message
// when no fill comes.
void RunFill(HWND hwnd, const fill::Grid& asked, const std::vector<std::uint8_t>& region = {}) {
  if (!MakeWordIndex(hwnd)) return;

  const FillSettings settings = ReadFillSettings();
  const KeptFocus kept = KeepFocus();
  char* const cells = AnswerPtr;
  const int16_t size = NumSqs;

  // The main window takes no input while the box is up, so that nothing
  // changes the grid under the search; it still repaints.
  EnableWindow(hwnd, FALSE);
  bFillCancel = 0;
  lpfnFillBox = MakeDlgProcInstance(FILLBOXPROC, hInstance);
  hDlgFill = CreateDialog(hInstance, "FillBox", hwnd, lpfnFillBox);
  if (hDlgFill != 0) {
    SetFocus(GetDlgItem(hDlgFill, IDCANCEL));
    UpdateWindow(hDlgFill);
  }

  FillRun run;
  run.main = hwnd;
  fill::FillOptions options;
  options.seed = TakeSeed();
  options.seconds = settings.seconds;
  options.keep_going = KeepFilling;
  options.context = &run;
  options.region = region;
  // The seeds race on threads of their own; KeepFilling, which handles
  // the window's messages, runs here on the window's thread.
  const fill::FillResult result = fill::RaceFill(*FillIndex, asked, options);

  const bool mainLives = IsWindow(hwnd) != FALSE;
  if (mainLives) EnableWindow(hwnd, TRUE);
  if (hDlgFill != 0 && IsWindow(hDlgFill)) DestroyWindow(hDlgFill);
  hDlgFill = 0;
  FreeProcInstance(lpfnFillBox);
  lpfnFillBox = NULLPROC;
  // The window or the puzzle may have gone while messages were handled.
  if (!mainLives || AnswerPtr != cells || NumSqs != size) return;
  RestoreFocus(kept);

  switch (result.outcome) {
    case fill::FillOutcome::Filled:
      if (TakeFillIn(hwnd, asked, result.grid, region, false)) TellFilled(hwnd, result);
      break;
    case fill::FillOutcome::NoFill:
      if (TellNoFill(hwnd, result, settings.seconds, !region.empty()))
        TakeFillIn(hwnd, asked, result.partial, region, true);
      break;
    case fill::FillOutcome::Cancelled:
      break;
  }
}

// The grid in the engine's form, or false after saying which square holds
// something that is no letter.
bool GridToFill(HWND hwnd, fill::Grid* grid) {
  int odd = -1;
  if (EngineGrid(grid, &odd, false)) return true;
  char text[200];
  std::snprintf(text, sizeof text,
                "The square in row %d, column %d holds \"%c\", which is no letter.\n"
                "Type a letter there, or a space to empty it, and fill again.",
                odd / NumSqs + 1, odd % NumSqs + 1, AnswerPtr[odd]);
  MessageBox(hwnd, text, FillTitle, MB_OK);
  return false;
}

}  // namespace

void FillTheGrid(HWND hwnd, const std::vector<std::uint8_t>& region) {
  if (!GridIsBeingBuilt()) return;
  fill::Grid grid;
  if (!GridToFill(hwnd, &grid)) return;
  if (grid.cells.find('.') == std::string::npos) {
    MessageBox(hwnd,
               MemoryFitsGrid() && HasMark(Memory.filled)
                   ? "Every open square already holds a letter: there is nothing to fill.\n"
                     "Refill in the Fill menu fills the fill's letters again."
                   : "Every open square already holds a letter: there is nothing to fill.",
               FillTitle, MB_OK);
    return;
  }
  if (!CheckSquaresInEntries(hwnd, grid, FillTitle, region)) return;
  RunFill(hwnd, grid, region);
}

void Refill(HWND hwnd) {
  if (!GridIsBeingBuilt() || !MemoryFitsGrid() || !HasMark(Memory.filled)) return;
  fill::Grid grid;
  if (!GridToFill(hwnd, &grid)) return;
  // The maker's typed letters stay; every letter a fill wrote is open again.
  for (size_t k = 0; k < grid.cells.size(); k++)
    if (Memory.filled[k] != '\0') grid.cells[k] = '.';
  RunFill(hwnd, grid);
}

void UndoFill(HWND hwnd) {
  if (!GridIsBeingBuilt() || !MemoryFitsGrid() || !HasMark(Memory.lastFill)) {
    MessageBox(hwnd, "Nothing to undo", "Undo Fill", MB_OK);
    ForgetFillMemory(hwnd);
    return;
  }
  // Letters typed since the fill stay: only the squares whose letter is
  // still the fill's go back to what they held before it.
  int restored = 0;
  for (size_t k = 0; k < Memory.lastFill.size(); k++) {
    if (Memory.lastFill[k] == '\0') continue;
    restored += AnswerPtr[k] != Memory.before[k];
    AnswerPtr[k] = Memory.before[k];
    Memory.filled[k] = Memory.filledBefore[k];
  }
  Memory.lastFill.assign(Memory.lastFill.size(), '\0');
  AddChanges(restored);
  SetFillItems(hwnd);
  RepaintGrid(hwnd);
}

void ShowSuggestions(HWND hwnd) {
  if (!GridIsBeingBuilt()) return;
  fill::Grid grid;
  int odd = -1;
  EngineGrid(&grid, &odd, true);
  const fill::EntryPlace place = CaretEntry(grid);
  if (place.row < 0) {
    MessageBox(hwnd,
               "Put the caret on a square of an entry (or choose its clue), then ask for "
               "words again.",
               SuggestTitle, MB_OK);
    return;
  }
  if (!MakeWordIndex(hwnd)) return;

  // The entry's letters that a fill wrote are open to other words; the
  // maker's typed letters and the crossings stay.
  const std::vector<int> squares = EntrySquares(grid, place);
  if (MemoryFitsGrid()) {
    for (int k : squares)
      if (Memory.filled[static_cast<size_t>(k)] != '\0') grid.cells[static_cast<size_t>(k)] = '.';
  }
  SuggestionView view;
  view.words = fill::SuggestWords(*FillIndex, grid, place);
  std::string pattern;
  for (int k : squares) {
    const char c = grid.cells[static_cast<size_t>(k)];
    pattern += c == '.' ? '?' : c;
  }
  view.heading = EntryName(place) + ":  " + pattern;
  view.listNames = ListNames(ReadFillSettings());

  const KeptFocus kept = KeepFocus();
  ShownSuggestions = &view;
  lpfnLayout = MakeDlgProcInstance(SUGGESTPROC, hInstance);
  const int chosen = DialogBox(hInstance, "Suggest", hwnd, lpfnLayout);
  FreeProcInstance(lpfnLayout);
  lpfnLayout = NULLPROC;
  ShownSuggestions = nullptr;
  RestoreFocus(kept);

  if (chosen <= 0 || static_cast<size_t>(chosen) > view.words.size()) return;
  const std::string& word = view.words[static_cast<size_t>(chosen - 1)].word;
  if (word.size() != squares.size()) return;
  // As typed: a change for every letter, and the word is the maker's own.
  for (size_t k = 0; k < squares.size(); k++) {
    AnswerPtr[squares[k]] = word[k];
    NoteTypedFillSquare(hwnd, squares[k]);
  }
  AddChanges(static_cast<int>(word.size()));
  RepaintGrid(hwnd);
}

BOOL FILLBOXPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemText(hDlg, IdFillCount, "Entries filled: 0");
      SetDlgItemText(hDlg, IdFillTime, "Time: 0 s");
      return TRUE;
    case WM_COMMAND:
      if (static_cast<int16_t>(wParam) == IDCANCEL) {
        bFillCancel = 1;
        SetDlgItemText(hDlg, IdFillStatus, "Stopping...");
        return TRUE;
      }
      break;
  }
  return FALSE;
}

BOOL SUGGESTPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      if (ShownSuggestions == nullptr) return TRUE;
      SetDlgItemText(hDlg, IdSuggestEntry, ShownSuggestions->heading.c_str());
      ShowWordCount(hDlg, ShownSuggestions->words.size());
      HWND list = GetDlgItem(hDlg, IdSuggestList);
      const size_t shown = std::min(ShownSuggestions->words.size(), MostSuggestionsShown);
      for (size_t k = 0; k < shown; k++) {
        const std::string row = SuggestionRow(*ShownSuggestions, ShownSuggestions->words[k]);
        SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(row.c_str()));
      }
      WholeRows(list);
      FocusPickList(hDlg, IdSuggestList, shown);
      return FALSE;
    }
    case WM_COMMAND:
      if (TakePickListCommand(hDlg, IdSuggestList, wParam, lParam)) return TRUE;
      break;
  }
  return FALSE;
}
