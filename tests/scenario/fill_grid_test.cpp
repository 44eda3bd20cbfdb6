// Fill the Grid and Undo Fill as the maker uses them: a new 15 x 15 puzzle
// with a theme entry filled from a list of the scenario's own, saved and
// opened again; the fill undone; a search cancelled from its progress box;
// a grid the lists cannot fill.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/fill_scenario.h"

namespace {

using namespace fill_scenario;

// Nine blackened squares: every fourth row and column cross at one.
std::vector<Square> Lattice() {
  std::vector<Square> squares;
  for (int r = 3; r < 15; r += 4)
    for (int c = 3; c < 15; c += 4) squares.push_back({r, c});
  return squares;
}

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Every open square holds a letter, every entry is a word of the list and
// none is used twice, the blackened squares are where they were.
void ExpectFilledFromList(const std::string& cells, const std::string& before, int n,
                          const std::vector<std::string>& words) {
  ASSERT_EQ(cells.size(), before.size());
  for (size_t k = 0; k < cells.size(); k++) {
    SCOPED_TRACE(k);
    if (before[k] == '$') {
      EXPECT_EQ(cells[k], '$');
    } else {
      EXPECT_TRUE(cells[k] >= 'A' && cells[k] <= 'Z') << "'" << cells[k] << "'";
      if (before[k] != ' ') {
        EXPECT_EQ(cells[k], before[k]) << "a letter typed before changed";
      }
    }
  }
  const std::set<std::string> listed(words.begin(), words.end());
  std::set<std::string> used;
  for (const std::string& entry : Entries(cells, n)) {
    EXPECT_EQ(listed.count(entry), 1u) << entry << " is no word of the list";
    EXPECT_TRUE(used.insert(entry).second) << entry << " is used twice";
  }
}

TEST(FillGridScenario, FillsAroundTheThemeWithListedWordsAndSavesAPuzzleThatOpens) {
  RunScenario([] {
    const KnownFill known = MakeKnownFill(15, Lattice(), 7);
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("lattice.txt", known.words)});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 15, known.blackened);
    // The theme: the top row, typed as the maker types it.
    const std::string theme = Rows(known)[0];
    TypeAt(s, g, {0, 0}, Lowered(theme));
    const std::string before = Cells(s);
    ASSERT_EQ(before.substr(0, 15), theme);
    const int16_t changesBefore = Changes(s);
    EXPECT_EQ(LetterInk(s, g, {14, 14}), 0);
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));

    FillMenu(s, 'F');
    // Every word of the list scores 50 (none has a score of its own).
    EXPECT_TRUE(std::regex_match(
        CloseFillReport(s),
        std::regex(
            "The grid is filled\\. The words it wrote score 50 on average \\(100 is the "
            "most common\\)\\.\n\nThe weakest entries:(\n[0-9]+ (Across|Down)  [A-Z]+  50){5}")))
        << "the report names five entries with their words and scores";
    EXPECT_TRUE(s.WindowsOfClass("#32770").empty()) << "the progress box is still up";
    const std::string filled = Cells(s);
    ExpectFilledFromList(filled, before, 15, known.words);
    // Each letter counts as typed; the clues are as they were; the grid
    // shows the letters; the window takes input again.
    const int open = static_cast<int>(std::count(before.begin(), before.end(), ' '));
    EXPECT_EQ(Changes(s), changesBefore + open);
    EXPECT_GT(LetterInk(s, g, {14, 14}), 0);
    EXPECT_TRUE(WindowEnabled(s, s.MainWindow()));
    EXPECT_TRUE(s.MenuEnabled(CmdUndoFill));
    const std::vector<std::string> rows = ListRows(s, Control(s, IdClueList));
    for (const std::string& row : rows) {
      if (row.find(". ") != std::string::npos) {
        EXPECT_EQ(row.substr(row.find(". ") + 2), "    ");
      }
    }

    // Saved as a typed puzzle is saved; it opens again with its letters.
    s.Key('C', false, false, true);
    s.Key('S');
    ASSERT_FALSE(s.WindowsOfClass("#32770").empty()) << "no save dialog";
    s.Type("FILLED");
    s.Key(VK_RETURN);
    ASSERT_TRUE(s.MessageBoxShown());
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(Changes(s), 0);
    EXPECT_TRUE(s.MenuEnabled(CmdUndoFill)) << "a save is no edit of the grid";
    s.Key('C', false, false, true);
    s.Key('C');
    EXPECT_EQ(s.Title(), "Tessary, V2.0");
    EXPECT_FALSE(s.MenuEnabled(CmdFillGrid));
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));
    s.Key('M', false, false, true);
    s.Key('E');
    s.ClickWindow(Control(s, IdEditOkay));
    EXPECT_EQ(s.Title(), "EDITING:  FILLED.txt");
    EXPECT_EQ(Cells(s), filled);
    EXPECT_TRUE(s.MenuEnabled(CmdFillGrid));
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill)) << "the fill of the puzzle before is no undo here";
  });
}

TEST(FillGridScenario, UndoPutsBackTheLettersBeforeTheFillUntilTheGridIsEdited) {
  RunScenario([] {
    const KnownFill known = MakeKnownFill(15, Lattice(), 11);
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("lattice.txt", known.words)});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 15, known.blackened);
    // A theme down the first column, and a letter of its own elsewhere.
    for (int r = 0; r < 15; r++) TypeAt(s, g, {r, 0}, Lowered(Rows(known)[r].substr(0, 1)));
    TypeAt(s, g, {8, 8}, Lowered(Rows(known)[8].substr(8, 1)));
    const std::string before = Cells(s);

    FillMenu(s, 'F');
    CloseFillReport(s);
    const std::string filled = Cells(s);
    ExpectFilledFromList(filled, before, 15, known.words);
    const int16_t changesFilled = Changes(s);

    FillMenu(s, 'U');
    EXPECT_FALSE(s.MessageBoxShown());
    EXPECT_EQ(Cells(s), before);
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));
    EXPECT_GT(Changes(s), changesFilled) << "an undo is a change to save";
    EXPECT_EQ(LetterInk(s, g, {14, 14}), 0) << "the letters of the fill are still drawn";

    // Filled again, then a letter typed over the fill's: the undo still
    // takes the fill back, and keeps the typed letter.
    FillMenu(s, 'F');
    CloseFillReport(s);
    ExpectFilledFromList(Cells(s), before, 15, known.words);
    EXPECT_TRUE(s.MenuEnabled(CmdUndoFill));
    TypeAt(s, g, {14, 14}, "q");
    EXPECT_EQ(Cells(s)[14 * 15 + 14], 'Q');
    EXPECT_TRUE(s.MenuEnabled(CmdUndoFill)) << "a typed letter does not end the undo";
    FillMenu(s, 'U');
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    std::string typed = before;
    typed[14 * 15 + 14] = 'Q';
    EXPECT_EQ(Cells(s), typed);
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));
    // A grayed item stays highlighted in the open menu and does nothing.
    FillMenu(s, 'U');
    s.Key(VK_ESCAPE);
    s.Key(VK_ESCAPE);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(Cells(s), typed);
  });
}

// 8 x 8 with every other row blackened: four eight-letter across entries
// that cross nothing, so that only the rule against repeats keeps a word
// from standing in two of them.
std::vector<Square> OddRows() {
  std::vector<Square> squares;
  for (int r = 1; r < 8; r += 2)
    for (int c = 0; c < 8; c++) squares.push_back({r, c});
  return squares;
}

TEST(FillGridScenario, AnEntryTypedInFullIsKeptAndNoWordIsUsedTwice) {
  struct Case {
    const char* what;
    std::string theme;  // typed into the top row
    std::vector<std::string> words;
    bool fills;
  };
  const std::vector<Case> cases = {
      {"a listed word typed", "SANDIEST", {"SANDIEST", "ANTEATER", "LEAFLETS", "TREATIES"}, true},
      {"a word of no list typed", "QUIZZING", {"ANTEATER", "LEAFLETS", "TREATIES"}, true},
      {"too few words once the typed one is taken",
       "SANDIEST",
       {"SANDIEST", "ANTEATER", "LEAFLETS"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunScenario([&] {
      ListFolder lists;
      ScenarioOptions options;
      options.winIni = ListsIni({lists.Write("rows.txt", c.words)}, 10);
      Scenario s(options);
      s.Start();
      const Grid g = BuildPuzzle(s, 8, OddRows());
      TypeAt(s, g, {0, 0}, Lowered(c.theme));
      const std::string before = Cells(s);
      ASSERT_EQ(before.substr(0, 8), c.theme);

      FillMenu(s, 'F');
      if (!c.fills) {
        ASSERT_TRUE(s.MessageBoxShown());
        const std::string told = s.MessageBoxText();
        EXPECT_EQ(told.rfind("The active word lists cannot fill this grid.\n"
                             "The entry that failed most often: ",
                             0),
                  0u)
            << told;
        s.PressMessageBoxButton("OK");
        EXPECT_EQ(Cells(s), before);
        return;
      }
      CloseFillReport(s);
      const std::string cells = Cells(s);
      EXPECT_EQ(cells.substr(0, 8), c.theme);
      std::vector<std::string> others;
      for (int r = 2; r < 8; r += 2) others.push_back(cells.substr(static_cast<size_t>(r * 8), 8));
      std::vector<std::string> listedOthers;
      for (const std::string& word : c.words)
        if (word != c.theme) listedOthers.push_back(word);
      std::sort(others.begin(), others.end());
      EXPECT_EQ(others, listedOthers) << "each listed word once, the typed one not again";
    });
  }
}

// Fifteen-letter words of A and B only: a grid with no blackened square
// keeps the search busy far longer than any scenario runs.
std::vector<std::string> EndlessWords() {
  std::mt19937 random(3);
  std::set<std::string> words;
  while (words.size() < 200) {
    std::string word;
    for (int k = 0; k < 15; k++) word += "AB"[random() % 2];
    words.insert(word);
  }
  return std::vector<std::string>(words.begin(), words.end());
}

TEST(FillGridScenario, CancelInTheProgressBoxStopsTheSearchAndLeavesTheGrid) {
  RunScenario([] {
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("ab.txt", EndlessWords())}, 3600);
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 15, {});
    TypeAt(s, g, {0, 0}, "ab");
    const std::string before = Cells(s);
    const int16_t changesBefore = Changes(s);

    // Escape reaches the box only through the search's message pump: it
    // waits in the input queue until the search has begun.
    CommandThenKey(s, CmdFillGrid, VK_ESCAPE, 0x1B);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_TRUE(s.WindowsOfClass("#32770").empty()) << "the progress box is still up";
    EXPECT_EQ(Cells(s), before);
    EXPECT_EQ(Changes(s), changesBefore);
    EXPECT_TRUE(WindowEnabled(s, s.MainWindow()));
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));
    HWND focus = Focus(s);
    EXPECT_EQ(focus, s.MainWindow()) << "the keyboard is back in the grid";
    // And the grid takes letters again.
    TypeAt(s, g, {1, 0}, "b");
    EXPECT_EQ(Cells(s)[15], 'B');
  });
}

// 11 x 11: every other row blackened, and the open rows cut in three by
// blocks: eighteen three-letter entries that cross nothing. Seventeen words
// (AAB, BAC, ... QAR) cannot fill them, and no search tries every way of
// giving them out within a second.
std::vector<Square> EighteenShortEntries() {
  std::vector<Square> squares;
  for (int r = 0; r < 11; r++)
    for (int c = 0; c < 11; c++)
      if (r % 2 == 1 || c == 3 || c == 7) squares.push_back({r, c});
  return squares;
}

std::vector<std::string> SeventeenWords() {
  std::vector<std::string> words;
  for (int i = 0; i < 17; i++)
    words.push_back(std::string{static_cast<char>('A' + i), 'A', static_cast<char>('B' + i)});
  return words;
}

TEST(FillGridScenario, ASearchOutOfTimeNamesTheEntryThatFailedMostAndOffersTheClosestFill) {
  RunScenario([] {
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("seventeen.txt", SeventeenWords())}, 1);
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 11, EighteenShortEntries());
    TypeAt(s, g, {0, 0}, "a");
    const std::string before = Cells(s);
    const int16_t changesBefore = Changes(s);
    const std::regex told(
        "No fill was found within 1 second; whether one exists is not known\\.\n"
        "The entry that failed most often: ([1-9]|1[0-9]) Across\\.\n\n"
        "The closest fill found has ([1-9][0-9]*) entries filled and leaves the rest empty\\. "
        "Put it into the grid\\? \\(Undo Fill takes it back\\.\\)");

    // No: the grid stays as it was.
    FillMenu(s, 'F');
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "Fill the Grid");
    EXPECT_TRUE(std::regex_match(s.MessageBoxText(), told)) << s.MessageBoxText();
    s.PressMessageBoxButton("&No");
    EXPECT_EQ(Cells(s), before);
    EXPECT_EQ(Changes(s), changesBefore);
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));
    EXPECT_TRUE(WindowEnabled(s, s.MainWindow()));

    // Yes: the partial fill's entries stand, each a word of the list and
    // none twice, the typed letter kept; Undo Fill takes it back.
    FillMenu(s, 'F');
    ASSERT_TRUE(s.MessageBoxShown());
    std::smatch match;
    const std::string text = s.MessageBoxText();
    ASSERT_TRUE(std::regex_match(text, match, told)) << text;
    s.PressMessageBoxButton("&Yes");
    const std::string partial = Cells(s);
    EXPECT_EQ(partial[0], 'A');
    const std::vector<std::string> words = SeventeenWords();
    const std::set<std::string> listed(words.begin(), words.end());
    std::set<std::string> used;
    int complete = 0;
    for (const std::string& entry : Entries(partial, 11)) {
      if (entry.find(' ') != std::string::npos) continue;
      complete++;
      EXPECT_EQ(listed.count(entry), 1u) << entry;
      EXPECT_TRUE(used.insert(entry).second) << entry << " twice";
    }
    EXPECT_EQ(complete, std::stoi(match[2].str()));
    EXPECT_LT(complete, 18) << "a partial fill leaves an entry empty";
    EXPECT_TRUE(s.MenuEnabled(CmdUndoFill));
    FillMenu(s, 'U');
    EXPECT_EQ(Cells(s), before);
  });
}

// A saved 8 x 8 puzzle: the top-left three by three open, BAT typed in its
// top row, the rest blackened. The six words below fill it one way only.
std::string BatPuzzle() {
  return CornerPuzzle("BAT$$$$$   $$$$$   $$$$$", {"a", "b", "c", "d", "e", "f"}, "Bat");
}

TEST(FillGridScenario, AFilledPuzzleCountsAsChangedAndExitOffersToSaveIt) {
  for (const bool filled : {false, true}) {
    SCOPED_TRACE(filled ? "filled" : "opened only");
    RunScenario([&] {
      ListFolder lists;
      ScenarioOptions options;
      options.files = {{"puzzlist.txt", ListRecord("BAT.TXT")}, {"BAT.TXT", BatPuzzle()}};
      options.winIni =
          ListsIni({lists.Write("bat.txt", {"BAT", "ORE", "WED", "BOW", "ARE", "TED"})});
      Scenario s(options);
      s.Start();
      s.Key('M', false, false, true);
      s.Key('E');
      s.ClickWindow(Control(s, IdEditOkay));
      ASSERT_EQ(s.Title(), "EDITING:  BAT.TXT");
      if (filled) {
        FillMenu(s, 'F');
        CloseFillReport(s);
        ASSERT_EQ(Cells(s).substr(0, 24), "BAT$$$$$ORE$$$$$WED$$$$$");
      }
      s.Key(VK_F4, false, false, true);
      if (!filled) {
        EXPECT_FALSE(s.MessageBoxShown()) << "an unchanged puzzle is not offered for saving";
        EXPECT_TRUE(s.Exited());
        return;
      }
      ASSERT_TRUE(s.MessageBoxShown());
      EXPECT_EQ(s.MessageBoxCaption(), "EXIT");
      EXPECT_EQ(s.MessageBoxText(), "Save Puzzle before Closing?");
      s.PressMessageBoxButton("&Yes");
      // The save's own message, then the program ends.
      while (s.MessageBoxShown()) s.PressMessageBoxButton("OK");
      EXPECT_TRUE(s.Exited());
      PuzzleContent saved;
      ASSERT_EQ(DecodePuzzleFile(s.ReadFile("BAT.TXT"), 6, &saved), FormatError::None);
      EXPECT_EQ(saved.grid.substr(0, 24), "BAT$$$$$ORE$$$$$WED$$$$$");
      EXPECT_EQ(saved.clues, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    });
  }
}

// What a window of the scenario's own saw while a search ran: it is clicked
// twice by the scenario's driver, the search running all the while.
struct Sighting {
  std::atomic<int> clicks{0};
  std::string caption, status, count, time;
  bool mainEnabled = true;
  bool paintedOver = false;
  bool stillSearching = false;
  bool repainted = false;
  RECT cancel = {0, 0, 0, 0};
};
Sighting* Seen = nullptr;

// Inside the bottom-right square of the 15 x 15 grid.
RECT WatchedSquare() {
  RECT r;
  SetRect(&r, X + 14 * SqW + 3, Y + 14 * SqW + 3, X + 15 * SqW - 3, Y + 15 * SqW - 3);
  return r;
}

// First click: the box's texts are read, and the square is painted black
// and marked for repainting. Second click: the search still runs and the
// square has been painted again by the program.
LRESULT WatcherProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_LBUTTONDOWN || Seen == nullptr)
    return DefWindowProc(hwnd, message, wParam, lParam);
  const RECT square = WatchedSquare();
  HDC dc = GetDC(Mainwnd);
  const COLORREF middle =
      GetPixel(dc, (square.left + square.right) / 2, (square.top + square.bottom) / 2);
  if (Seen->clicks == 0) {
    char text[100] = "";
    if (hDlgFill != 0) {
      GetWindowText(hDlgFill, text, sizeof text);
      Seen->caption = text;
      GetDlgItemText(hDlgFill, IdFillStatus, text, sizeof text);
      Seen->status = text;
      GetDlgItemText(hDlgFill, IdFillCount, text, sizeof text);
      Seen->count = text;
      GetDlgItemText(hDlgFill, IdFillTime, text, sizeof text);
      Seen->time = text;
      GetWindowRect(GetDlgItem(hDlgFill, IDCANCEL), &Seen->cancel);
    }
    Seen->mainEnabled = IsWindowEnabled(Mainwnd) != FALSE;
    FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Seen->paintedOver =
        middle != RGB(0, 0, 0) && GetPixel(dc, (square.left + square.right) / 2,
                                           (square.top + square.bottom) / 2) == RGB(0, 0, 0);
    InvalidateRect(Mainwnd, &square, TRUE);
  } else {
    Seen->stillSearching = hDlgFill != 0;
    Seen->repainted =
        GetUpdateRect(Mainwnd, nullptr, FALSE) == FALSE && middle == GetSysColor(COLOR_WINDOW);
  }
  ReleaseDC(Mainwnd, dc);
  Seen->clicks++;
  return 0;
}

TEST(FillGridScenario, WhileTheSearchRunsTheBoxCountsTheWindowPaintsAndCancelStopsIt) {
  RunScenario([] {
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("ab.txt", EndlessWords())}, 3600);
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 15, {});
    TypeAt(s, g, {0, 0}, "ab");
    const std::string before = Cells(s);
    const int16_t changesBefore = Changes(s);

    Sighting seen;
    Seen = &seen;
    const POINT watcher = OpenWatcher(s, WatcherProc, "FillWatcher",
                                      static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    auto* host = dynamic_cast<win::host::HeadlessHost*>(win::host::CurrentHost());
    ASSERT_NE(host, nullptr);
    auto waitFor = [&seen](int clicks) {
      for (int k = 0; k < 1000 && seen.clicks < clicks; k++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return seen.clicks >= clicks;
    };
    // The driver acts while the program is busy searching, so it runs
    // beside the scenario, which waits for the search to end.
    std::thread driver([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      ClickFromBeside(watcher.x, watcher.y);
      bool seenTwice = waitFor(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      if (seenTwice) {
        ClickFromBeside(watcher.x, watcher.y);
        seenTwice = waitFor(2);
      }
      if (seenTwice && seen.cancel.right > seen.cancel.left) {
        ClickFromBeside((seen.cancel.left + seen.cancel.right) / 2,
                        (seen.cancel.top + seen.cancel.bottom) / 2);
      } else {
        // Whatever went wrong, the search is ended.
        host->inject(win::host::Event{win::host::EventKind::KeyDown, VK_ESCAPE, 0x1B, 0});
        host->inject(win::host::Event{win::host::EventKind::KeyUp, VK_ESCAPE, 0, 0});
      }
    });
    s.OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdFillGrid, 0); });
    driver.join();
    Seen = nullptr;

    ASSERT_EQ(seen.clicks, 2) << "the clicks did not reach the watching window";
    EXPECT_EQ(seen.caption, "Fill the Grid");
    EXPECT_EQ(seen.status, "Filling the grid...");
    EXPECT_TRUE(std::regex_match(seen.count, std::regex("Entries filled: [0-9]+ of 30")))
        << seen.count;
    EXPECT_TRUE(std::regex_match(seen.time, std::regex("Time: [0-9]+ s"))) << seen.time;
    EXPECT_FALSE(seen.mainEnabled) << "the grid takes input during the search";
    EXPECT_TRUE(seen.paintedOver);
    EXPECT_TRUE(seen.stillSearching);
    EXPECT_TRUE(seen.repainted) << "the grid was not painted again during the search";

    // Cancel: the box is gone, the grid as it was, the window takes input.
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_TRUE(s.WindowsOfClass("#32770").empty()) << "the progress box is still up";
    EXPECT_EQ(Cells(s), before);
    EXPECT_EQ(Changes(s), changesBefore);
    EXPECT_TRUE(WindowEnabled(s, s.MainWindow()));
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));
  });
}

// 8 x 8: six open rows, a blackened row, and a last row whose first letter
// no word of the list begins with.
TEST(FillGridScenario, AGridTheListsCannotFillIsLeftAndTheFailingEntryNamed) {
  RunScenario([] {
    std::vector<Square> row6;
    for (int c = 0; c < 8; c++) row6.push_back({6, c});
    std::vector<Square> bottomBlack = row6;
    for (int c = 0; c < 8; c++) bottomBlack.push_back({7, c});
    const KnownFill known = MakeKnownFill(8, bottomBlack, 5);
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("block.txt", known.words)});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 8, row6);
    TypeAt(s, g, {7, 0}, "z");
    const std::string before = Cells(s);
    const int16_t changesBefore = Changes(s);

    FillMenu(s, 'F');
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "Fill the Grid");
    // The bottom row's entry is number 14: eight down entries start in the
    // top row, five across entries in the rows below it.
    EXPECT_EQ(s.MessageBoxText(),
              "The active word lists cannot fill this grid.\n"
              "The entry that failed most often: 14 Across.\n"
              "The grid is as it was.");
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(Cells(s), before);
    EXPECT_EQ(Changes(s), changesBefore);
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));
  });
}

TEST(FillGridScenario, ASquareHoldingNoLetterStopsTheFillAndSaysWhere) {
  RunScenario([] {
    const KnownFill known = MakeKnownFill(8, {}, 9);
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("open.txt", known.words)});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 8, {});
    TypeAt(s, g, {2, 5}, "7");
    const std::string before = Cells(s);
    FillMenu(s, 'F');
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxText(),
              "The square in row 3, column 6 holds \"7\", which is no letter.\n"
              "Type a letter there, or a space to empty it, and fill again.");
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(Cells(s), before);
  });
}

// Escape closes the Fill menu and leaves the bar selected; the next Alt+I
// opens the menu again and its letter chooses, so that neither the letter
// reaches the grid nor the undo is lost. Afterwards keys reach the grid
// without a click.
TEST(FillGridScenario, TheFillMenuOpensAgainFromTheSelectedBarAndUndoes) {
  RunScenario([] {
    const KnownFill known = MakeKnownFill(15, Lattice(), 13);
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("lattice.txt", known.words)});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 15, known.blackened);
    ClickSquare(s, g, {0, 0});
    const std::string before = Cells(s);
    FillMenu(s, 'F');
    CloseFillReport(s);
    ASSERT_NE(Cells(s), before);

    s.Key('I', false, false, true);
    s.Key(VK_ESCAPE);
    s.Key('I', false, false, true);
    s.Key('U');
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(Cells(s), before) << "Undo Fill was not chosen";
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));

    s.Type("q");
    EXPECT_EQ(Cells(s)[0], 'Q') << "the typed letter did not reach the grid";
  });
}

}  // namespace
