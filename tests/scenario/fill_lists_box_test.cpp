// A long word list read behind the progress box: the box is up while the
// lists are read, Cancel stops the fill and leaves the grid as it was, and
// the next fill goes on from the reading cancelled. And the Word Lists
// dialog given a named pipe or a device: refused at once, with the reason.
#include <sys/stat.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/fill_scenario.h"

namespace {

using namespace fill_scenario;

std::vector<Square> Lattice() {
  std::vector<Square> squares;
  for (int r = 3; r < 15; r += 4)
    for (int c = 3; c < 15; c += 4) squares.push_back({r, c});
  return squares;
}

// The grid's words and a million six-letter words that fit no entry of it:
// long enough that reading it takes a while, under the sanitizers seconds.
std::vector<std::string> LongList(const KnownFill& known) {
  std::vector<std::string> words = known.words;
  words.reserve(words.size() + 1000000);
  std::string word(6, 'A');
  for (int k = 0; k < 1000000; k++) {
    for (int i = 5, n = k; i >= 0; i--, n /= 26) word[static_cast<size_t>(i)] = 'A' + n % 26;
    words.push_back(word);
  }
  return words;
}

void ExpectFilled(Scenario& s, const std::string& before, const KnownFill& known) {
  const std::string cells = Cells(s);
  ASSERT_EQ(cells.size(), before.size());
  for (size_t k = 0; k < cells.size(); k++)
    EXPECT_TRUE(before[k] == '$' ? cells[k] == '$' : cells[k] >= 'A' && cells[k] <= 'Z') << k;
  const std::set<std::string> listed(known.words.begin(), known.words.end());
  for (const std::string& entry : Entries(cells, 15)) EXPECT_EQ(listed.count(entry), 1u) << entry;
}

struct Sighting {
  bool seen = false;
  std::string caption, status, count, time;
  bool mainEnabled = true;
  bool indexMade = true;
  RECT cancel = {0, 0, 0, 0};
};
Sighting* Seen = nullptr;

// A click on this window, while the lists are read, reads the box.
LRESULT WatcherProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_LBUTTONDOWN || Seen == nullptr || Seen->seen)
    return DefWindowProc(hwnd, message, wParam, lParam);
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
  Seen->indexMade = FillIndex != nullptr;
  Seen->seen = true;
  return 0;
}

TEST(FillListsBoxScenario, ALongListIsReadBehindTheBoxWhichCancelCloses) {
  RunScenario([] {
    const KnownFill known = MakeKnownFill(15, Lattice(), 7);
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("long.txt", LongList(known))});
    Scenario s(options);
    s.Start();
    BuildPuzzle(s, 15, known.blackened);
    const std::string before = Cells(s);
    const int16_t changesBefore = Changes(s);
    bool indexMade = true;

    // Escape waits in the input queue until the box reading the lists
    // takes it: no fill, the lists not kept, the keyboard back in the grid.
    CommandThenKey(s, CmdFillGrid, VK_ESCAPE, 0x1B);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_TRUE(s.WindowsOfClass("#32770").empty()) << "a box is still up";
    EXPECT_EQ(Cells(s), before);
    s.OnProgramThread([&] { indexMade = FillIndex != nullptr; });
    EXPECT_FALSE(indexMade) << "the list was read before the box took Escape";
    EXPECT_TRUE(WindowEnabled(s, s.MainWindow()));
    EXPECT_EQ(Focus(s), s.MainWindow()) << "the keyboard is back in the grid";

    // The box, seen through a small window of the test's own that the
    // driver clicks while the program reads the lists.
    Sighting seen;
    Seen = &seen;
    const POINT watcher = OpenWatcher(s, WatcherProc, "ListsWatcher");
    // The driver acts while the program is busy reading, so it runs beside
    // the scenario, which waits for the command to end.
    std::thread driver([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ClickFromBeside(watcher.x, watcher.y);
      for (int k = 0; k < 1000 && !seen.seen; k++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (seen.cancel.right > seen.cancel.left) {
        ClickFromBeside((seen.cancel.left + seen.cancel.right) / 2,
                        (seen.cancel.top + seen.cancel.bottom) / 2);
      }
    });
    s.OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdFillGrid, 0); });
    driver.join();
    Seen = nullptr;

    ASSERT_TRUE(seen.seen) << "the click did not reach the watching window";
    EXPECT_EQ(seen.caption, "Word Lists");
    EXPECT_EQ(seen.status, "Reading the word lists...");
    EXPECT_EQ(seen.count, "1 list");
    EXPECT_EQ(seen.time.rfind("Time: ", 0), 0u) << seen.time;
    EXPECT_FALSE(seen.mainEnabled) << "the grid takes input while the lists are read";
    EXPECT_FALSE(seen.indexMade) << "the list was read before the box came up";

    // Cancel in the box: no fill, no message, the grid as it was.
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_TRUE(s.WindowsOfClass("#32770").empty()) << "a box is still up";
    EXPECT_EQ(Cells(s), before);
    EXPECT_EQ(Changes(s), changesBefore);
    EXPECT_TRUE(WindowEnabled(s, s.MainWindow()));
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));

    // The next fill takes the reading up again and fills the grid (the
    // maker clicks the grid first, which the watching window took).
    s.OnProgramThread([] { SetFocus(Mainwnd); });
    FillMenu(s, 'F');
    CloseFillReport(s);
    EXPECT_TRUE(s.WindowsOfClass("#32770").empty()) << "a box is still up";
    ExpectFilled(s, before, known);
    EXPECT_TRUE(s.MenuEnabled(CmdUndoFill));
  });
}

TEST(FillListsBoxScenario, TheWordListsDialogRefusesANamedPipeOrADeviceAtOnce) {
  RunScenario([] {
    ListFolder lists;
    const std::string pipe = lists.Write("pipe.txt", {});
    ASSERT_EQ(std::remove(pipe.c_str()), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("mine.txt", {"ACE", "GAY", "ONE"})});
    Scenario s(options);
    s.Start();
    BuildPuzzle(s, 15, {});
    FillMenu(s, 'W');
    HWND dlg = 0;
    for (HWND box : s.WindowsOfClass("#32770"))
      if (s.Text(box) == "Word Lists") dlg = box;
    ASSERT_NE(dlg, 0);
    HWND add = 0;
    s.OnProgramThread([&] { add = GetDlgItem(dlg, IdListsAdd); });
    for (const auto& [path, why] : {std::pair<std::string, std::string>{pipe, "it is a named pipe"},
                                    {"/dev/zero", "it is a device"}}) {
      s.OnProgramThread([&] { SetDlgItemText(dlg, IdListsPath, path.c_str()); });
      s.ClickWindow(add);
      ASSERT_TRUE(s.MessageBoxShown()) << path;
      const std::string told = s.MessageBoxText();
      EXPECT_NE(told.find(path), std::string::npos) << told;
      EXPECT_NE(told.find(why + ", not an ordinary file"), std::string::npos) << told;
      s.PressMessageBoxButton("OK");
    }
    s.Key(VK_ESCAPE);
  });
}

}  // namespace
