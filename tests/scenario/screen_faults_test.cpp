// Screens that stay in place and say a thing once: the heading dialog's
// re-created fields, and the chooser's word about a bad list record.
#include <string>
#include <vector>

#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"

namespace {

using namespace construction_scenario;

void Command(Scenario& s, int id) {
  s.OnProgramThread([id] { PostMessage(Mainwnd, WM_COMMAND, static_cast<WPARAM>(id), 0); });
}

RECT PlaceIn(Scenario& s, HWND dlg, HWND hwnd) {
  RECT r = {0, 0, 0, 0};
  s.OnProgramThread([&] {
    GetWindowRect(hwnd, &r);
    POINT a = {r.left, r.top}, b = {r.right, r.bottom};
    ScreenToClient(dlg, &a);
    ScreenToClient(dlg, &b);
    r = {a.x, a.y, b.x, b.y};
  });
  return r;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The grid behind the dialog repaints between the presses and refills the
// shared text metrics from its letter font; each field is made again where
// it stood, however often its justification changes.
TEST(HeadingFields, StayInPlaceThroughEveryChangeOfJustification) {
  RunScenario([] {
    Scenario s;
    s.Start();
    BuildPuzzle(s, 8, {{0, 1}});
    Command(s, CmdHeading);
    HWND dlg = TopDialog(s);
    ASSERT_NE(dlg, 0);
    const RECT first = PlaceIn(s, dlg, Item(s, dlg, 202));
    const RECT second = PlaceIn(s, dlg, Item(s, dlg, 203));
    ASSERT_LT(first.bottom, second.bottom);
    // Line 2 RIGHT, CENTER, LEFT; line 1 CENTER, RIGHT.
    for (int button : {283, 282, 281, 278, 279}) {
      SCOPED_TRACE(button);
      s.OnProgramThread([] { InvalidateRect(Mainwnd, nullptr, TRUE); });
      const int id = button >= 281 ? 203 : 202;
      HWND before = Item(s, dlg, id);
      s.ClickWindow(Item(s, dlg, button));
      HWND after = Item(s, dlg, id);
      EXPECT_NE(after, before) << "the field is made again";
      EXPECT_TRUE(SameRect(PlaceIn(s, dlg, Item(s, dlg, 202)), first));
      EXPECT_TRUE(SameRect(PlaceIn(s, dlg, Item(s, dlg, 203)), second));
    }
    s.ClickWindow(Item(s, dlg, 212));
    EXPECT_EQ(TopDialog(s), 0);
  });
}

std::string Records(const std::vector<std::string>& names) {
  std::string bytes;
  for (std::string name : names) {
    name.resize(NameFieldSize, '\0');
    bytes += name;
  }
  return bytes;
}

// A record that names a path is hidden and told about once a run; it is
// never taken for a file, and a deletion keeps it in its list as it was.
TEST(ChooserWarning, ComesOnceARunAndTheRecordIsNeverUsedAsAPath) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = {{"puzzlist.txt", Records({"../x", "AAA.TXT", "BBB.TXT"})},
                     {"solvlist.txt", Records({"../y"})},
                     {"AAA.TXT", "not read"},
                     {"BBB.TXT", "not read"}};
    Scenario s(options);
    s.Start();
    Command(s, CmdEditPuzzle);
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "Puzzle Names");
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(ListRows(s, Slot(s, 1)), (std::vector<std::string>{"AAA.TXT", "BBB.TXT"}));
    s.ClickWindow(Control(s, IdEditQuit));

    // Every further chooser, of either list, goes without it.
    for (int command : {CmdEditPuzzle, CmdDeleteSolution, CmdDeletePuzzle}) {
      SCOPED_TRACE(command);
      Command(s, command);
      EXPECT_FALSE(s.MessageBoxShown());
      EXPECT_NE(Slot(s, 1), 0);
      if (command != CmdDeletePuzzle) s.ClickWindow(Slot(s, 3));
    }
    // Deleting AAA.TXT from the open chooser.
    s.ClickWindow(Control(s, IdDeletePuzzleOkay));
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxText(), "Delete Puzzle AAA.TXT? Please Confirm.");
    s.PressMessageBoxButton("&Yes");
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxText(), "AAA.TXT has been removed from your puzzle list.");
    s.PressMessageBoxButton("OK");
    EXPECT_FALSE(s.FileExists("AAA.TXT"));
    EXPECT_TRUE(s.FileExists("BBB.TXT"));
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), Records({"../x", "BBB.TXT"}));
    EXPECT_EQ(s.ReadFile("solvlist.txt"), Records({"../y"}));
  });
}

}  // namespace
