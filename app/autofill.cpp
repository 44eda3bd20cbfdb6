// Filling the grid from word lists: Fill the Grid with its progress box,
// Undo Fill, Suggest Words and the Word Lists dialog. The search itself is
// the fill engine's; this file turns the grid into the engine's form and
// back, and keeps the window alive while the engine searches.
#include "app/autofill.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/crosswrd.h"
#include "fill/fill.h"
#include "grid/grid.h"
#include "res/ids.h"

namespace {

const char FillTitle[] = "Fill the Grid";
const char ListsTitle[] = "Word Lists";
const char SuggestTitle[] = "Suggest Words";
// The suggestion list shows at most this many words: more is no help to a
// maker choosing one, and a long list would slow the dialog's opening.
constexpr size_t MostSuggestionsShown = 1000;
// The progress box's figures are rewritten at most this often.
constexpr DWORD ProgressEveryMs = 100;

// ---- the word lists and their index ----

}  // namespace

void DropWordIndex() {
  delete FillIndex;
  FillIndex = nullptr;
  delete FillWords;
  FillWords = nullptr;
}

namespace {

// Makes the index of the active lists unless it is there. A list that
// cannot be read is named in a message and left out; FALSE when no word is
// left to fill with (also said in a message).
BOOL MakeWordIndex(HWND hwnd) {
  if (FillIndex == nullptr) {
    const FillSettings settings = ReadFillSettings();
    auto words = std::make_unique<fill::WordList>();
    HCURSOR kept = SetCursor(LoadCursor(0, IDC_WAIT));
    std::string problems = LoadActiveLists(settings, *words);
    FillIndex = new fill::WordIndex(*words, settings.lowestScore);
    FillWords = words.release();
    SetCursor(kept);
    if (!problems.empty()) {
      problems += "\nThe other lists are used; Word Lists in the Fill menu changes them.";
      MessageBox(hwnd, problems.c_str(), ListsTitle, MB_OK);
    }
  }
  if (FillIndex->Size() == 0) {
    MessageBox(hwnd,
               "The active word lists give no word to fill with (or none scored as high as "
               "the lowest score used).\nChoose the lists in Word Lists in the Fill menu.",
               ListsTitle, MB_OK);
    return FALSE;
  }
  return TRUE;
}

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

void SetUndoItem(HWND hwnd, UINT state) {
  Hmenu = GetMenu(hwnd);
  EnableMenuItem(Hmenu, CmdUndoFill, MF_BYCOMMAND | state);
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

// The engine's callback: the messages of the whole program go on being
// handled (the grid repaints, the box's Cancel is seen at once); FALSE
// stops the search.
bool KeepFilling(const fill::Progress& progress, void* context) {
  FillRun& run = *static_cast<FillRun*>(context);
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
  if (bFillCancel == 0) ShowProgress(run, progress);
  return bFillCancel == 0;
}

// Letters of the filled grid into the empty squares; the number written.
int TakeFill(const fill::Grid& filled) {
  const int total = NumSqs * NumSqs;
  int written = 0;
  for (int k = 0; k < total; k++) {
    const char c = filled.cells[static_cast<size_t>(k)];
    if (AnswerPtr[k] == ' ' && IsLetter(c)) {
      AnswerPtr[k] = c;
      written++;
    }
  }
  return written;
}

bool FillFits(const fill::Grid& filled) {
  const int total = NumSqs * NumSqs;
  if (filled.size != NumSqs || static_cast<int>(filled.cells.size()) != total) return false;
  for (int k = 0; k < total; k++) {
    const char c = filled.cells[static_cast<size_t>(k)];
    const char was = AnswerPtr[k];
    if (was == '$' ? c != '#' : was == ' ' ? !IsLetter(c) : c != was) return false;
  }
  return true;
}

void TellNoFill(HWND hwnd, const fill::FillResult& result, int seconds) {
  std::string text = result.proved_impossible
                         ? "The active word lists cannot fill this grid."
                         : "No fill was found within " + std::to_string(seconds) +
                               (seconds == 1 ? " second." : " seconds.");
  if (result.most_failed.row >= 0)
    text += "\nThe entry that failed most often: " + EntryName(result.most_failed) + ".";
  text += "\nThe grid is as it was.";
  MessageBox(hwnd, text.c_str(), FillTitle, MB_OK);
}

// ---- suggestions ----

// What the suggestion dialog shows.
struct SuggestionView {
  std::string heading;  // "17 Across:  A?B??"
  std::vector<fill::Suggestion> words;
};
const SuggestionView* ShownSuggestions = nullptr;

// The entry whose words are wanted: the clue chosen in the clue list while
// it has the keyboard, else the one under the grid's caret in the
// direction Tab walks (or the other direction when that one is no entry).
bool ChosenEntry(const fill::Grid& grid, fill::EntryPlace* place) {
  int row = -1, col = -1;
  fill::Direction way = direction == 1 ? fill::Direction::Down : fill::Direction::Across;
  if (ClueLbH != 0 && GetFocus() == ClueLbH) {
    const int item = static_cast<int16_t>(SendMessage(ClueLbH, LB_GETCURSEL, 0, 0));
    if (item <= 0 || item == NumAcross + 1 || item > NumAcross + NumDown + 1) return false;
    const bool across = item <= NumAcross;
    const int16_t number = across ? AcrossList[item - 1] : DownList[item - NumAcross - 2];
    for (int k = 0; k < NumLocSize / 3; k++) {
      if (NumberedLocations[3 * k] != number) continue;
      row = NumberedLocations[3 * k + 1];
      col = NumberedLocations[3 * k + 2];
    }
    way = across ? fill::Direction::Across : fill::Direction::Down;
  } else {
    int16_t caretRow = 0, caretCol = 0;
    CaretSquare(&caretRow, &caretCol);
    row = caretRow;
    col = caretCol;
  }
  if (row < 0 || col < 0) return false;
  *place = fill::EntryAt(grid, row, col, way);
  if (place->row < 0) {
    const fill::Direction other =
        way == fill::Direction::Across ? fill::Direction::Down : fill::Direction::Across;
    *place = fill::EntryAt(grid, row, col, other);
  }
  return place->row >= 0;
}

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

void ForgetFill(HWND hwnd) {
  FillUndoBefore.clear();
  FillUndoAfter.clear();
  SetUndoItem(hwnd, MF_GRAYED);
}

void FillTheGrid(HWND hwnd) {
  if (!GridIsBeingBuilt()) return;
  fill::Grid grid;
  int odd = -1;
  if (!EngineGrid(&grid, &odd, false)) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "The square in row %d, column %d holds \"%c\", which is no letter.\n"
                  "Type a letter there, or a space to empty it, and fill again.",
                  odd / NumSqs + 1, odd % NumSqs + 1, AnswerPtr[odd]);
    MessageBox(hwnd, text, FillTitle, MB_OK);
    return;
  }
  if (grid.cells.find('.') == std::string::npos) {
    MessageBox(hwnd, "Every open square already holds a letter: there is nothing to fill.",
               FillTitle, MB_OK);
    return;
  }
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
  options.seconds = settings.seconds;
  options.keep_going = KeepFilling;
  options.context = &run;
  const fill::FillResult result = fill::FillGrid(*FillIndex, grid, options);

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
      if (!FillFits(result.grid)) {
        MessageBox(hwnd, "The fill did not fit the grid; the grid is as it was.", FillTitle, MB_OK);
        return;
      }
      FillUndoBefore.assign(AnswerPtr, static_cast<size_t>(NumSqs * NumSqs));
      // Every letter counts as typed.
      AddChanges(TakeFill(result.grid));
      FillUndoAfter.assign(AnswerPtr, static_cast<size_t>(NumSqs * NumSqs));
      SetUndoItem(hwnd, MF_ENABLED);
      RepaintGrid(hwnd);
      break;
    case fill::FillOutcome::NoFill:
      TellNoFill(hwnd, result, settings.seconds);
      break;
    case fill::FillOutcome::Cancelled:
      break;
  }
}

void UndoFill(HWND hwnd) {
  const size_t total = static_cast<size_t>(NumSqs) * static_cast<size_t>(NumSqs);
  // A letter typed since the fill is an edit the undo would throw away.
  if (!GridIsBeingBuilt() || FillUndoBefore.size() != total || FillUndoAfter.size() != total ||
      std::memcmp(AnswerPtr, FillUndoAfter.data(), total) != 0) {
    MessageBox(hwnd, "Nothing to undo", "Undo Fill", MB_OK);
    ForgetFill(hwnd);
    return;
  }
  int restored = 0;
  for (size_t k = 0; k < total; k++) restored += AnswerPtr[k] != FillUndoBefore[k];
  std::memcpy(AnswerPtr, FillUndoBefore.data(), total);
  AddChanges(restored);
  ForgetFill(hwnd);
  RepaintGrid(hwnd);
}

void ShowSuggestions(HWND hwnd) {
  if (!GridIsBeingBuilt()) return;
  fill::Grid grid;
  int odd = -1;
  EngineGrid(&grid, &odd, true);
  fill::EntryPlace place;
  if (!ChosenEntry(grid, &place)) {
    MessageBox(hwnd,
               "Put the caret on a square of an entry (or choose its clue), then ask for "
               "words again.",
               SuggestTitle, MB_OK);
    return;
  }
  if (!MakeWordIndex(hwnd)) return;

  SuggestionView view;
  view.words = fill::SuggestWords(*FillIndex, grid, place);
  const std::vector<int> squares = EntrySquares(grid, place);
  std::string pattern;
  for (int k : squares) {
    const char c = grid.cells[static_cast<size_t>(k)];
    pattern += c == '.' ? '?' : c;
  }
  view.heading = EntryName(place) + ":  " + pattern;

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
  for (size_t k = 0; k < squares.size(); k++) AnswerPtr[squares[k]] = word[k];
  // As typed: a change for every letter, and the grid is an edit past the
  // last fill.
  AddChanges(static_cast<int>(word.size()));
  ForgetFill(hwnd);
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
        SendMessage(list, LB_ADDSTRING, 0,
                    PointerToLParam(ShownSuggestions->words[k].word.c_str()));
      }
      WholeRows(list);
      if (shown > 0) {
        SendMessage(list, LB_SETCURSEL, 0, 0);
        SetFocus(list);
      } else {
        EnableWindow(GetDlgItem(hDlg, IDOK), FALSE);
        SetFocus(GetDlgItem(hDlg, IDCANCEL));
      }
      return FALSE;
    }
    case WM_COMMAND: {
      const int16_t id = static_cast<int16_t>(wParam);
      const bool doubleClick = id == IdSuggestList && HIWORD(lParam) == LBN_DBLCLK;
      if (id == IDOK || doubleClick) {
        const int item =
            static_cast<int16_t>(SendDlgItemMessage(hDlg, IdSuggestList, LB_GETCURSEL, 0, 0));
        if (item >= 0) EndDialog(hDlg, item + 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(hDlg, 0);
        return TRUE;
      }
      break;
    }
  }
  return FALSE;
}
