// The page layout dialog as the user meets it: the puzzle it opens on, the
// preview following the box position, what Quit stores and what the other
// ways out do not, and files that cannot be read.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "print/page_measures.h"
#include "print/print.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/print_recorder.h"
#include "tests/scenario/print_scenario.h"

namespace {

using namespace print_scenario;

// Two puzzles, listed out of alphabetical order: ALPHA at "Center,
// Center", ZEBRA at "Top, Right".
ScenarioOptions TwoPuzzles(char alphaBox = 'E') {
  TestPuzzle alpha;
  alpha.blackened = SomeBlackened(15);
  alpha.box = alphaBox;
  TestPuzzle zebra;
  zebra.n = 9;
  zebra.box = 'C';
  ScenarioOptions options;
  options.width = 640;
  options.height = 480;
  options.files = {{"ZEBRA.txt", PuzzleFile(zebra)},
                   {"ALPHA.txt", PuzzleFile(alpha)},
                   {"puzzlist.txt", ListOf({"ZEBRA.txt", "ALPHA.txt"})}};
  return options;
}

// How many pixels of the vertical line x = x0 from y0 down n pixels are dark.
int DarkRun(Scenario& s, POINT origin, int x0, int y0, int n) {
  int dark = 0;
  for (int y = y0; y < y0 + n; y++) dark += Dark(s, origin, x0, y) ? 1 : 0;
  return dark;
}

// Where the preview draws the 15 x 15 box at position index: the place
// the page arithmetic gives on the paper the dialog measured.
struct PreviewBox {
  int x = 0, y = 0, side = 0;
};
PreviewBox PreviewBoxAt(Scenario& s, int16_t index) {
  PreviewBox box;
  s.OnProgramThread([&] {
    const PreviewMeasures m = PreviewMeasuresFor(PreviewPaperRect(), PreviewedBox().nPrtCols, 15);
    const POINT at = PreviewBoxOrigin(index, PreviewPaperRect(), m);
    box = {at.x, at.y, m.side};
  });
  return box;
}

// The 15 x 15 preview box at position index: every grid line is drawn,
// blackened squares are dark inside, open ones light.
void ExpectPreviewBox(Scenario& s, HWND dlg, int16_t index) {
  const POINT o = DialogOrigin(s, dlg);
  const PreviewBox box = PreviewBoxAt(s, index);
  const int x = box.x, y = box.y, side = box.side, sq = side / 15;
  ASSERT_GT(sq, 0);
  for (int k = 0; k <= 15; k++) {
    EXPECT_EQ(DarkRun(s, o, x + sq * k, y, side), side) << "vertical line " << k;
    int across = 0;
    for (int px = x; px < x + side; px++) across += Dark(s, o, px, y + sq * k) ? 1 : 0;
    EXPECT_EQ(across, side) << "horizontal line " << k;
  }
  const std::vector<Square> black = SomeBlackened(15);
  for (int r = 0; r < 15; r++)
    for (int c = 0; c < 15; c++) {
      bool blackened = false;
      for (Square q : black) blackened = blackened || (q.row == r && q.col == c);
      EXPECT_EQ(Dark(s, o, x + sq * c + sq / 2, y + sq * r + sq / 2), blackened) << r << ", " << c;
    }
}

// The left edge of the dialog's controls, in its client area.
int ControlsLeft(Scenario& s, HWND dlg) {
  POINT controls = {0, 0};
  s.OnProgramThread([&] {
    RECT label;
    GetWindowRect(GetDlgItem(dlg, IdBoxLabel), &label);
    controls = {label.left, label.top};
    ScreenToClient(dlg, &controls);
  });
  return controls.x;
}

TEST(PrintLayoutScenario, OpensOnTheFirstPuzzleAndThePreviewFollowsTheBoxPosition) {
  RunScenario([] {
    Scenario s(TwoPuzzles());
    s.Start();
    OpenLayout(s);
    const HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(ComboText(s, dlg, IdPuzzleChoice), "ALPHA.txt");
    EXPECT_EQ(ComboText(s, dlg, IdBoxPosition), "Center, Center");
    // The paper of a 480-line screen, when the dialog's controls leave room
    // for it (a system font 8 pixels wide on average); with a narrower font
    // the paper is fitted left of the controls.
    if (ControlsLeft(s, dlg) >= 345) {
      s.OnProgramThread([] {
        EXPECT_EQ(PreviewPaperRect().left, 4);
        EXPECT_EQ(PreviewPaperRect().top, 4);
        EXPECT_EQ(PreviewPaperRect().right, 345);
        EXPECT_EQ(PreviewPaperRect().bottom, 451);
        EXPECT_EQ(PreviewedMeasures().topMargin, 60);
        EXPECT_EQ(PreviewedMeasures().sideMargin, 10);
        EXPECT_EQ(PreviewedMeasures().useLeft, 14);
        EXPECT_EQ(PreviewedMeasures().useRight, 335);
        EXPECT_EQ(PreviewedMeasures().side, 165);
        EXPECT_EQ(PreviewedBox().sqSize, 11);
      });
    } else {
      const int controls = ControlsLeft(s, dlg);
      s.OnProgramThread([&] {
        EXPECT_LE(PreviewPaperRect().right, controls);
        EXPECT_EQ(PreviewedMeasures().side % 15, 0);
      });
    }
    ExpectPreviewBox(s, dlg, 4);

    // The box position list has the focus: one down is "Center, Right".
    s.Key(VK_DOWN);
    EXPECT_EQ(ComboText(s, dlg, IdBoxPosition), "Center, Right");
    ExpectPreviewBox(s, dlg, 5);
    const PreviewBox old = PreviewBoxAt(s, 4);
    EXPECT_LT(DarkRun(s, DialogOrigin(s, dlg), old.x, old.y, old.side), old.side / 2)
        << "old place cleared";

    // Another puzzle and back: the stored position again, nothing written.
    s.Key(VK_TAB);
    s.Key(VK_DOWN);
    EXPECT_EQ(ComboText(s, dlg, IdPuzzleChoice), "ZEBRA.txt");
    EXPECT_EQ(ComboText(s, dlg, IdBoxPosition), "Top, Right");
    s.Key(VK_UP);
    EXPECT_EQ(ComboText(s, dlg, IdPuzzleChoice), "ALPHA.txt");
    EXPECT_EQ(ComboText(s, dlg, IdBoxPosition), "Center, Center");
    ExpectPreviewBox(s, dlg, 4);
    EXPECT_EQ(s.ReadFile("ALPHA.txt").back(), 'E');
  });
}

TEST(PrintLayoutScenario, OnATallerScreenThePaperStaysInsideTheDialogAndLeftOfItsControls) {
  RunScenario([] {
    ScenarioOptions options = TwoPuzzles();
    options.width = 1024;
    options.height = 768;
    Scenario s(options);
    s.Start();
    OpenLayout(s);
    const HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    s.OnProgramThread([&] {
      RECT client, label;
      GetClientRect(dlg, &client);
      GetWindowRect(GetDlgItem(dlg, IdBoxLabel), &label);
      POINT controls = {label.left, label.top};
      ScreenToClient(dlg, &controls);
      EXPECT_LE(PreviewPaperRect().bottom, client.bottom);
      EXPECT_LE(PreviewPaperRect().right, controls.x);
      // Still a letter page: width 0.7727 of the height.
      EXPECT_NEAR((PreviewPaperRect().right - PreviewPaperRect().left) /
                      double(PreviewPaperRect().bottom - PreviewPaperRect().top),
                  0.7727, 0.01);
      EXPECT_EQ(PreviewedMeasures().side % 15, 0);
    });
  });
}

TEST(PrintLayoutScenario, EveryCaptionFitsItsControlOnBothScreens) {
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    RunScenario([&] {
      ScenarioOptions options = TwoPuzzles();
      options.width = width;
      options.height = height;
      Scenario s(options);
      s.Start();
      OpenLayout(s);
      const HWND dlg = LayoutDialog(s);
      ASSERT_NE(dlg, 0);
      for (int id : {IdBoxLabel, IdPuzzleLabel, IdChooseClueFont, IdChooseHeadingFont,
                     IdPrintPuzzle, IdPrintWithAnswers, IdPrintAll, IdLayoutQuit}) {
        const HWND item = Item(s, dlg, id);
        const std::string text = s.Text(item);
        int textWidth = 0, textHeight = 0;
        RECT client = {0, 0, 0, 0}, window = {0, 0, 0, 0}, dialog = {0, 0, 0, 0};
        s.OnProgramThread([&] {
          const HDC dc = GetDC(item);
          const HFONT font = static_cast<HFONT>(SendMessage(item, WM_GETFONT, 0, 0));
          const HGDIOBJ old = font != 0 ? SelectObject(dc, font) : 0;
          const DWORD extent = GetTextExtent(dc, text.c_str(), static_cast<int>(text.size()));
          TEXTMETRIC metrics;
          GetTextMetrics(dc, &metrics);
          textWidth = LOWORD(extent);
          // The letters themselves; the leading above them may be cut.
          textHeight = HIWORD(extent) - metrics.tmInternalLeading;
          if (old != 0) SelectObject(dc, old);
          ReleaseDC(item, dc);
          GetClientRect(item, &client);
          GetWindowRect(item, &window);
          GetWindowRect(dlg, &dialog);
        });
        // Room for the text inside the frame, and the control inside the dialog.
        EXPECT_LE(textWidth + 4, client.right) << text;
        EXPECT_LE(textHeight, client.bottom) << text;
        EXPECT_LE(window.right, dialog.right) << text;
        EXPECT_LE(window.bottom, dialog.bottom) << text;
      }
      // Every box position fits the list's field, left of its drop button,
      // and the closed list keeps clear of the Puzzle Choice controls.
      const HWND combo = Item(s, dlg, IdBoxPosition);
      s.OnProgramThread([&] {
        const HDC dc = GetDC(combo);
        const HFONT font = static_cast<HFONT>(SendMessage(combo, WM_GETFONT, 0, 0));
        const HGDIOBJ old = font != 0 ? SelectObject(dc, font) : 0;
        RECT client, box, choice, label;
        GetClientRect(combo, &client);
        GetWindowRect(combo, &box);
        GetWindowRect(GetDlgItem(dlg, IdPuzzleChoice), &choice);
        GetWindowRect(GetDlgItem(dlg, IdPuzzleLabel), &label);
        const int field = client.right - GetSystemMetrics(SM_CXVSCROLL) - 1;
        const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
        EXPECT_EQ(count, 9);
        for (int k = 0; k < count; k++) {
          char item[32] = "";
          SendMessage(combo, CB_GETLBTEXT, k, PointerToLParam(item));
          const int textWidth =
              LOWORD(GetTextExtent(dc, item, static_cast<int>(std::strlen(item))));
          EXPECT_LE(textWidth + 3 + 2, field) << item;
        }
        RECT overlap;
        EXPECT_FALSE(IntersectRect(&overlap, &box, &choice));
        EXPECT_FALSE(IntersectRect(&overlap, &box, &label));
        // And the Puzzle Choice list still shows a name of eight capitals
        // and its extension.
        const HWND names = GetDlgItem(dlg, IdPuzzleChoice);
        RECT namesClient;
        GetClientRect(names, &namesClient);
        const int name = LOWORD(GetTextExtent(dc, "PUZZLE12.TXT", 12));
        EXPECT_LE(name + 3 + 2, namesClient.right - GetSystemMetrics(SM_CXVSCROLL) - 1);
        if (old != 0) SelectObject(dc, old);
        ReleaseDC(combo, dc);
      });
    });
  }
}

TEST(PrintLayoutScenario, QuitStoresOnlyTheLastByteAndOtherWaysOutStoreNothing) {
  RunScenario([] {
    Scenario s(TwoPuzzles());
    s.Start();
    const std::string before = s.ReadFile("ALPHA.txt");

    // Escape does not end the dialog; the system menu's Close ends it
    // without storing.
    OpenLayout(s);
    HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    s.Key(VK_DOWN);
    s.Key(VK_ESCAPE);
    ASSERT_EQ(LayoutDialog(s), dlg);
    s.OnProgramThread([&] { PostMessage(dlg, WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(LayoutDialog(s), 0);
    EXPECT_EQ(s.ReadFile("ALPHA.txt"), before);
    int16_t task = 0, squares = -1;
    s.OnProgramThread([&] {
      task = TASK;
      squares = NumSqs;
    });
    EXPECT_EQ(task, TaskPrint);
    EXPECT_EQ(squares, 0);

    // Quit: the new position in the last byte, the file as long as before.
    OpenLayout(s);
    dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    s.Key(VK_END);
    EXPECT_EQ(ComboText(s, dlg, IdBoxPosition), "Bottom, Right");
    PressButton(s, dlg, IdLayoutQuit);
    EXPECT_EQ(LayoutDialog(s), 0);
    std::string after = before;
    after.back() = 'I';
    EXPECT_EQ(s.ReadFile("ALPHA.txt"), after);
    for (const auto& entry : std::filesystem::directory_iterator(s.DataDir()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
          << "a temporary file is left: " << entry.path();
  });
}

TEST(PrintLayoutScenario, ABadBoxByteShowsTopLeftAndQuitStoresA) {
  RunScenario([] {
    Scenario s(TwoPuzzles('z'));
    s.Start();
    const std::string before = s.ReadFile("ALPHA.txt");
    OpenLayout(s);
    const HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(ComboText(s, dlg, IdBoxPosition), "Top, Left");
    ExpectPreviewBox(s, dlg, 0);
    PressButton(s, dlg, IdLayoutQuit);
    std::string after = before;
    after.back() = 'A';
    EXPECT_EQ(s.ReadFile("ALPHA.txt"), after);
  });
}

TEST(PrintLayoutScenario, FilesThatCannotBeReadAreReportedAndNothingIsDrawnFromThem) {
  RunScenario([] {
    ScenarioOptions options = TwoPuzzles();
    options.files.back().second = ListOf({"ALPHA.txt", "GONE.txt"});
    Scenario s(options);
    s.Start();
    OpenLayout(s);
    const HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    ExpectPreviewBox(s, dlg, 4);
    const PreviewBox box = PreviewBoxAt(s, 4);

    s.Key(VK_TAB);
    s.Key(VK_DOWN);
    ExpectMessage(s, "Print", "The puzzle file GONE.txt cannot be read.");
    EXPECT_FALSE(s.MessageBoxShown()) << "said once";
    EXPECT_EQ(DarkRun(s, DialogOrigin(s, dlg), box.x, box.y, box.side), 0) << "no box drawn";
    PressButton(s, dlg, IdPrintPuzzle);
    ExpectMessage(s, "Print", "Print Failed/Cancelled");
    PressButton(s, dlg, IdLayoutQuit);
    EXPECT_EQ(LayoutDialog(s), 0);
    EXPECT_FALSE(s.FileExists("GONE.txt"));
  });
}

TEST(PrintLayoutScenario, AnUnreadablePuzzleListIsReported) {
  RunScenario([] {
    Scenario s(TwoPuzzles());
    s.Start();
    ASSERT_TRUE(s.MenuEnabled(CmdPrint));
    // Another instance deleted the last puzzle after this one started.
    const std::string list = s.DataDir() + "/puzzlist.txt";
    ASSERT_EQ(std::remove(list.c_str()), 0);
    OpenLayout(s);
    ExpectMessage(s, "Print", "The puzzle list puzzlist.txt cannot be read.");
    const HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(ComboText(s, dlg, IdPuzzleChoice), "");
    PressButton(s, dlg, IdLayoutQuit);
    EXPECT_EQ(LayoutDialog(s), 0);
  });
}

TEST(PrintLayoutScenario, QuitStoresThePlaceChosenByKeysTypedAheadOfTheRepaint) {
  RunScenario([] {
    Scenario s(TwoPuzzles());
    s.Start();
    const std::string before = s.ReadFile("ALPHA.txt");
    OpenLayout(s);
    const HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    ASSERT_EQ(ComboText(s, dlg, IdBoxPosition), "Center, Center");
    // Down four times and Quit, all in the queue before the dialog has had
    // a moment to repaint its preview.
    s.OnProgramThread([&] {
      const HWND combo = GetDlgItem(dlg, IdBoxPosition);
      for (int k = 0; k < 4; k++) PostMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
      const HWND quit = GetDlgItem(dlg, IdLayoutQuit);
      PostMessage(dlg, WM_COMMAND, IdLayoutQuit, MAKELONG(quit, BN_CLICKED));
    });
    EXPECT_EQ(LayoutDialog(s), 0);
    std::string after = before;
    after.back() = 'I';  // four on from "Center, Center": "Bottom, Right"
    EXPECT_EQ(s.ReadFile("ALPHA.txt"), after);
  });
}

TEST(PrintLayoutScenario, AfterPrintAllAnUnreadableSelectedPuzzleIsReportedOnce) {
  RunScenario([] {
    print_recorder::RegisterRecordingDrivers();
    TestPuzzle alpha;
    ScenarioOptions options = PrintingOptions({{"ALPHA.txt", alpha}}, "nodrv");
    // AAA.txt, listed and first in order, so selected, is not there.
    options.files.back().second = ListOf({"ALPHA.txt", "AAA.txt"});
    Scenario s(options);
    s.Start();
    OpenLayout(s);
    ExpectMessage(s, "Print", "The puzzle file AAA.txt cannot be read.");
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    const HWND dlg = LayoutDialog(s);
    ASSERT_NE(dlg, 0);
    PressButton(s, dlg, IdPrintAll);
    ExpectMessage(s, "PRINTER",
                  "Pre-Windows 2.x printer driver.\n"
                  "The program can't set paper size & orientation for you.\n"
                  "Orientation should be 'portrait' mode. Cancel job if unsure");
    // The list reloads AAA.txt, which says so once; then the job tells of
    // the puzzle it left out.
    ExpectMessage(s, "Print", "The puzzle file AAA.txt cannot be read.");
    ExpectMessage(s, "Print",
                  "1 puzzle file(s) could not be read and were left out, the first being AAA.txt.");
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(LayoutDialog(s), dlg);
    EXPECT_EQ(print_recorder::Recorded().documents, std::vector<std::string>{"All Answers"});
  });
}

// After "Print all Puzzle Answers" the selected puzzle is shown again at
// its stored box position, and Quit stores that position, not "Top, Left";
// a place chosen but not stored before the job is not kept, as choosing
// another puzzle does not keep it either.
TEST(PrintLayoutScenario, PrintAllKeepsTheStoredBoxPositionAndQuitStoresIt) {
  struct Case {
    const char* puzzle;  // the puzzle selected
    const char* shown;   // its stored place
    bool moved;          // the box moved down one place before the job
  };
  for (const Case c :
       {Case{"ALPHA.txt", "Center, Center", false}, Case{"ZEBRA.txt", "Top, Right", false},
        Case{"ALPHA.txt", "Center, Center", true}}) {
    SCOPED_TRACE(c.puzzle);
    RunScenario([&] {
      print_recorder::RegisterRecordingDrivers();
      TestPuzzle alpha;
      alpha.box = 'E';
      TestPuzzle zebra;
      zebra.n = 9;
      zebra.box = 'C';
      Scenario s(PrintingOptions({{"ALPHA.txt", alpha}, {"ZEBRA.txt", zebra}}, "recorder"));
      s.Start();
      const std::string before = s.ReadFile(c.puzzle);
      OpenLayout(s);
      const HWND dlg = LayoutDialog(s);
      ASSERT_NE(dlg, 0);
      if (std::string(c.puzzle) != "ALPHA.txt") {
        s.ClickWindow(Item(s, dlg, IdPuzzleChoice));
        s.Key(VK_DOWN);
        s.Key(VK_RETURN);
      }
      ASSERT_EQ(ComboText(s, dlg, IdPuzzleChoice), c.puzzle);
      ASSERT_EQ(ComboText(s, dlg, IdBoxPosition), c.shown);
      if (c.moved) {
        s.ClickWindow(Item(s, dlg, IdBoxPosition));
        s.Key(VK_DOWN);
        s.Key(VK_RETURN);
        ASSERT_NE(ComboText(s, dlg, IdBoxPosition), c.shown);
      }
      PressButton(s, dlg, IdPrintAll);
      ASSERT_NE(TopDialog(s), dlg) << "the Print dialog";
      s.Key(VK_RETURN);
      EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      ASSERT_EQ(print_recorder::Recorded().documents, std::vector<std::string>{"All Answers"});
      EXPECT_EQ(ComboText(s, dlg, IdPuzzleChoice), c.puzzle);
      EXPECT_EQ(ComboText(s, dlg, IdBoxPosition), c.shown);
      PressButton(s, dlg, IdLayoutQuit);
      EXPECT_EQ(LayoutDialog(s), 0);
      EXPECT_EQ(s.ReadFile(c.puzzle), before) << "the stored position changed";
    });
  }
}

}  // namespace
