// Building a new puzzle up to its numbering: the size panel, the
// blackened-square panel with mirror imaging, ALL DONE and CANCEL.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "clues/clues.h"
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"

namespace {

using namespace construction_scenario;

// Compared character for character with the text of the first control, both when the panel first
// opens and when it is opened again after a cancel.
const char SizeText[] =
    "Please highlight the desired puzzle size, then choose 'OKAY'. This will be the number of "
    "squares across and down.";
// Kept as an array rather than a pointer, because the panel tests take its length with sizeof
// minus one for the terminating zero.
const char ShadingText[] =
    "Please indicate Blackened Squares by moving the caret to the desired square and then "
    "pressing any key. To alter a choice, press any key while in the blackened square. When "
    "finished select the 'ALL DONE' button.\n\nSelecting 'Auto Mirror Imaging', below, will "
    "cause any action to be also applied to the square diametrically opposite. This eases the "
    "construction of a symmetrical puzzle";

// Places are worked out from the font metrics read at run time, so the expectations follow the
// system font. Only the default screen width of 1024 and height of 768 are written in as numbers.
TEST(ConstructionScenario, SizePanelOffersTheSizesWithFifteenSelected) {
  RunScenario([] {
    Scenario s;
    s.Start();
    OpenSizePanel(s);
    EXPECT_TRUE(WelcomePanels(s).empty());
    const TEXTMETRIC tm = SystemMetrics(s);
    // The box takes the start of the text with its comma and the frame;
    // in this face that holds the text in three lines, which show whole.
    const int wL = TextWidth(s, " Please highlight the desired puzzle size, ", 42) + 2;
    // The list holds its fourteen columns of three average widths.
    const int wC = std::max(TextWidth(s, "       8 9 10 11 12 13 14 15 16 17 18 19 20 21 ", 47),
                            14 * 3 * tm.tmAveCharWidth + 2);
    // Integer division: 3072 / 100 gives 30 pixels.
    const int top = 1024 * 3 / 100;
    const int left = (1024 - wL) / 2;
    // Centres a button four maximum widths wide. CANCEL is six wide but starts at the same left
    // edge, so only OKAY is centred.
    const int buttonLeft = (1024 - 4 * tm.tmMaxCharWidth) / 2;
    const int buttonHeight = 2 * (tm.tmHeight + tm.tmExternalLeading);

    // Three lines of text plus one pixel of border above and below.
    ExpectControl(
        s, Slot(s, 0),
        {"static", SizeText, -1, WS_BORDER | SS_CENTER, Place(left, top, wL, 3 * tm.tmHeight + 2)});
    ExpectControl(s, Slot(s, 1),
                  {"listbox", "", IdSizeList,
                   WS_BORDER | WS_HSCROLL | WS_GROUP | WS_TABSTOP | LBS_MULTICOLUMN,
                   Place(left, top + 4 * tm.tmHeight, wC, tm.tmHeight / 2 + tm.tmHeight)});
    ExpectControl(s, Slot(s, 2),
                  {"button", "OKAY", IdSizeOkay, WS_TABSTOP | BS_DEFPUSHBUTTON,
                   Place(buttonLeft, top + 6 * tm.tmHeight, 4 * tm.tmMaxCharWidth, buttonHeight)});
    ExpectControl(s, Slot(s, 3),
                  {"button", "CANCEL", IdSizeCancel, WS_TABSTOP | BS_DEFPUSHBUTTON,
                   Place(buttonLeft, top + 9 * tm.tmHeight, 6 * tm.tmMaxCharWidth, buttonHeight)});

    HWND list = Slot(s, 1);
    // ExpectControl only checks that the wanted style bits are present, so a bit that must be
    // absent needs its own check. Sorted as text, "10" would come before "8".
    EXPECT_EQ(Style(s, list) & LBS_SORT, 0);
    EXPECT_EQ(ListRows(s, list),
              (std::vector<std::string>{"8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
                                        "18", "19", "20", "21"}));
    // Rows count from 0 and start at size 8, so row 7 is 15.
    EXPECT_EQ(SelectedRow(s, list), 7);
    EXPECT_EQ(Focus(s), list);
    s.OnProgramThread([] {
      EXPECT_EQ(TASK, TaskNewPuzzle);
      EXPECT_EQ(LowestID, IdSizeList);
      EXPECT_EQ(GroupHighestID(), IdSizeCancel);
    });
  });
}

// One way of choosing a size. With no keys and no clicked item, the list keeps the selection it
// opened with, which is 15.
struct SizeCase {
  const char* name;
  std::vector<int> keys;  // in the size list, before OKAY
  // Counted from 0, so item 2 is "10".
  int clickedItem;        // an item clicked in the list, or -1
  bool okayByKeys;        // Tab to OKAY and Space, else a click
  int16_t size;
};

// Each case gets a scenario of its own, since OKAY replaces the size panel. The checks then cover
// both the stored state and what is on screen.
TEST(ConstructionScenario, OkayTakesTheChosenSize) {
  const std::vector<SizeCase> cases = {
      {"untouched", {}, -1, false, 15},
      {"Home", {VK_HOME}, -1, false, 8},
      {"End, by keys", {VK_END}, -1, true, 21},
      {"a click on 10", {}, 2, false, 10},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunScenario([&] {
      Scenario s;
      s.Start();
      OpenSizePanel(s);
      for (int vk : c.keys) s.Key(vk);
      if (c.clickedItem >= 0) {
        const TEXTMETRIC tm = SystemMetrics(s);
        // The middle of the item's column, with columns three average widths wide: for item 2 and
        // an average width of 8, 48 + 12 = 60. This holds only while the list is not scrolled
        // sideways, so a case that clicks should not also send keys that scroll it.
        POINT item = {
            static_cast<int16_t>(c.clickedItem * 3 * tm.tmAveCharWidth + 3 * tm.tmAveCharWidth / 2),
            static_cast<int16_t>(tm.tmHeight / 2)};
        HWND list = Control(s, IdSizeList);
        s.OnProgramThread([&] { ClientToScreen(list, &item); });
        s.Click(item.x, item.y);
      }
      if (c.okayByKeys) {
        s.Key(VK_TAB);
        // Stops here if Tab went elsewhere, as the Space would then press the wrong control.
        ASSERT_EQ(Focus(s), Control(s, IdSizeOkay));
        s.Key(VK_SPACE);
      } else {
        PressOkay(s);
      }
      // GetFocus answers for the thread that calls it, so it has to be asked on the program's own
      // thread.
      s.OnProgramThread([&] {
        EXPECT_EQ(NumSqs, c.size);
        // The side of a square follows from the number of squares and the screen height, here the
        // default 768.
        EXPECT_EQ(SqW, SquareSide(c.size, 768));
        EXPECT_EQ(displaybox, 1);
        EXPECT_EQ(shadethesquares, 0);  // the grid was painted and the panel followed
        EXPECT_EQ(makingshade, 1);
        EXPECT_EQ(AutoMirror, 0);
        EXPECT_EQ(LowestID, IdAutoMirror);
        EXPECT_EQ(GroupHighestID(), IdShadingCancel);
        EXPECT_EQ(GetFocus(), Mainwnd);
      });
      Grid g = ReadGrid(s);
      // A fresh grid stores one blank for each square, 225 for size 15.
      EXPECT_EQ(Cells(s), std::string(static_cast<size_t>(c.size * c.size), ' '));
      EXPECT_EQ(CaretSquare(s, g), (Square{0, 0}));
      // The size panel's controls are gone, and slot 0 now holds the text of the next panel.
      EXPECT_EQ(Control(s, IdSizeList), 0);
      EXPECT_EQ(s.Text(Slot(s, 0)), ShadingText);
    });
  }
}

// A screen and a grid size that together decide how much room is left beside the grid.
struct ShadingPanelCase {
  int width, height;
  int16_t size;
  bool besideGrid;  // else below it
};

// The check box is 22 average widths wide, or as wide as its label, a
// square about a line high and a gap need.
int MirrorWidth(Scenario& s, const TEXTMETRIC& tm) {
  return std::max(22 * tm.tmAveCharWidth,
                  TextWidth(s, "Auto Mirror Imaging", 19) + tm.tmHeight + tm.tmAveCharWidth);
}

// The panel's controls from the room it was given (its text's left edge,
// width and top).
void ExpectShadingPanel(Scenario& s, const TEXTMETRIC& tm, int left, int width, int top) {
  // The whole text measured as a single line; its line breaks do not shorten this width.
  const int wT = TextWidth(s, ShadingText, static_cast<int>(sizeof ShadingText - 1));
  // The division drops a part line and the 3 is added on top: a text 2000 wide in a width of 198
  // gives 10 + 3 = 13 lines.
  const int lines = wT / width + 3;
  const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
  // The program's own calculation must agree with the one here, apart from the controls it made
  // from it.
  s.OnProgramThread([&] {
    int16_t panelLeft = 0, panelWidth = 0, panelLines = 0;
    ShadingPanelPlace(&panelLeft, &panelWidth, &panelLines);
    EXPECT_EQ(panelLeft, left);
    EXPECT_EQ(panelWidth, width);
    EXPECT_EQ(panelLines, lines);
  });
  // Heights use the line height with external leading, while the tops below step by tmHeight
  // alone. The two differ in a font that has external leading, so they must not be swapped.
  ExpectControl(
      s, Slot(s, 0),
      {"static", ShadingText, -1, SS_LEFT, Place(left, top, width, (lines + 1) * lineHeight)});
  // The three controls start 2, 5 and 8 text heights past the counted lines, so more lines push
  // all of them down together.
  ExpectControl(
      s, Slot(s, 1),
      {"button", "Auto Mirror Imaging", IdAutoMirror, WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX,
       Place(left, top + (lines + 2) * tm.tmHeight, MirrorWidth(s, tm), 2 * lineHeight)});
  ExpectControl(
      s, Slot(s, 2),
      {"button", "ALL DONE", IdShadingDone, WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON,
       Place(left, top + (lines + 5) * tm.tmHeight, 8 * tm.tmMaxCharWidth, 2 * lineHeight)});
  ExpectControl(
      s, Slot(s, 3),
      {"button", "CANCEL", IdShadingCancel, WS_TABSTOP | BS_DEFPUSHBUTTON,
       Place(left, top + (lines + 8) * tm.tmHeight, 8 * tm.tmMaxCharWidth, 2 * lineHeight)});
}

// The expected left edge and width are derived from the grid as the program laid it out, then
// checked against the controls and against ShadingPanelPlace.
TEST(ConstructionScenario, ShadingPanelStandsRightOfTheGrid) {
  // 640 x 480 with 21 squares leaves 198 pixels on the right.
  const std::vector<ShadingPanelCase> cases = {
      {1024, 768, 15, true}, {800, 768, 15, true}, {640, 480, 21, true}};
  for (const ShadingPanelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " size " << c.size);
    RunScenario([&] {
      ScenarioOptions options;
      options.width = c.width;
      options.height = c.height;
      Scenario s(options);
      s.Start();
      Grid g = OpenGrid(s, c.size);
      const TEXTMETRIC tm = SystemMetrics(s);
      const int left = c.size * g.sqw + g.x + 4;
      // The right margin is 2 percent of the screen width, rounded down: at 640 it is 12, and 640
      // - 430 - 12 = 198.
      const int width = c.width - left - c.width * 2 / 100;
      if (c.width == 640) {
        EXPECT_EQ(left, 430);
        EXPECT_EQ(width, 198);
      }
      // The top margin is taken from the width too, not the height: 20 pixels at 1024, 16 at 800
      // and 12 at 640.
      ExpectShadingPanel(s, tm, left, width, c.width * 2 / 100);
      if (c.width == 800) {
        // Narrower than at 1024 pixels (the same grid): more lines, and the
        // three controls further down.
        const int wT = TextWidth(s, ShadingText, static_cast<int>(sizeof ShadingText - 1));
        int16_t shown = 0;
        s.OnProgramThread([&] {
          int16_t panelLeft = 0, panelWidth = 0;
          ShadingPanelPlace(&panelLeft, &panelWidth, &shown);
        });
        // The right side is the line count for a 1024 wide screen, using the same left edge
        // because the grid has not changed.
        EXPECT_GT(shown, wT / (1024 - left - 1024 * 2 / 100) + 3);
      }
    });
  }
}

// A screen too narrow for the panel beside the grid, with or without enough height below it.
struct NoRoomCase {
  const char* name;
  int width, height;
  int16_t size;
  bool overlapsGrid;  // too little room below as well: pulled up over the grid
};

TEST(ConstructionScenario, WithoutRoomRightOfTheGridThePanelsGoBelowIt) {
  const std::vector<NoRoomCase> cases = {
      {"128 pixels right of a 10 grid", 600, 900, 10, false},
      {"no room right of a 21 grid", 480, 640, 21, true},
  };
  for (const NoRoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunScenario([&] {
      ScenarioOptions options;
      options.width = c.width;
      options.height = c.height;
      Scenario s(options);
      s.Start();
      Grid g = OpenGrid(s, c.size);
      const TEXTMETRIC tm = SystemMetrics(s);
      const int besideWidth = c.width - (c.size * g.sqw + g.x + 4) - c.width * 2 / 100;
      // The precondition of each case: the room on the right is narrower than the check box.
      // Without it the panel could stand beside the grid and the case would test nothing.
      ASSERT_LT(besideWidth, MirrorWidth(s, tm));
      const int gridBottom = g.y + c.size * g.sqw;
      RECT client;
      s.OnProgramThread([&] { GetClientRect(Mainwnd, &client); });

      const RECT text = ClientPlace(s, Slot(s, 0));
      // When the panel is pulled up, only the overlap is checked here. The actual top is then
      // handed to ExpectShadingPanel, which checks the other controls relative to it.
      if (c.overlapsGrid) {
        EXPECT_LT(text.top, gridBottom);
      } else {
        EXPECT_EQ(text.top, gridBottom + 4);
      }
      ExpectShadingPanel(s, tm, g.x, c.width - g.x - c.width * 2 / 100, text.top);
      // Every control stays on the screen.
      for (int id : {IdAutoMirror, IdShadingDone, IdShadingCancel}) {
        const RECT r = ClientPlace(s, Control(s, id));
        EXPECT_GE(r.top, 0) << id;
        EXPECT_LE(r.bottom, client.bottom) << id;
        EXPECT_LE(r.right, c.width) << id;
      }
      // The squares still toggle, and the puzzle goes on to its clues, whose
      // list stands below the grid as well.
      ToggleSquares(s, g, {{0, 1}});
      EXPECT_EQ(Cells(s), BlankCells(g, {{0, 1}}));
      PressAllDone(s);
      HWND list = Control(s, IdClueList);
      ASSERT_NE(list, 0);
      const RECT r = ClientPlace(s, list);
      // The hint line starts 4 pixels below the grid and the list one and a half text heights
      // further down. With a height of 16 that is 4 + 16 + 8 = 28 pixels below the grid.
      const int h = tm.tmHeight;
      EXPECT_EQ(r.left, g.x);
      EXPECT_EQ(r.right - r.left, c.width - g.x - g.sqw);
      EXPECT_GE(r.bottom - r.top, 4 * h);
      EXPECT_LE(r.bottom, client.bottom);
      if (c.overlapsGrid) {
        EXPECT_LT(r.top, gridBottom);
      } else {
        EXPECT_EQ(r.top, gridBottom + 4 + h + h / 2);
      }
      // The gap between hint and list is the same whether or not they overlap the grid.
      EXPECT_EQ(ClientPlace(s, Slot(s, 0)).top, r.top - (h + h / 2));
    });
  }
}

// The blackened squares as shown: a blackened square is inverted, an open
// one keeps the window colour (looked at in its centre, clear of the caret).
void ExpectShownAsStored(Scenario& s, const Grid& g) {
  // Compares the stored cells with the screen, so a square inverted twice or not at all shows up
  // even when the stored cells are right.
  const std::string cells = Cells(s);
  uint32_t window = 0;
  s.OnProgramThread([&] { window = PixelOf(GetSysColor(COLOR_WINDOW)); });
  for (int k = 0; k < g.n * g.n; k++) {
    const Square q = g.At(k);
    const uint32_t shown = s.Pixel(g.origin.x + g.x + q.col * g.sqw + g.sqw / 2,
                                   g.origin.y + g.y + q.row * g.sqw + g.sqw / 2);
    // The mask drops the top byte that the complement sets, leaving a 24-bit colour: a white
    // window 0xFFFFFF gives 0x000000.
    EXPECT_EQ(shown, cells[k] == '$' ? (~window & 0xFFFFFFu) : window) << "square " << k;
  }
}

// Squares are given by index, counted row by row from 0. Steps run in field order: the optional
// first check, typing, clicks on the check box, then more typing.
struct MirrorCase {
  const char* name;
  int16_t size;
  bool mirrorFirst;             // check the box before typing
  // A square may be listed twice; the second key undoes the first.
  std::vector<int> typed;       // squares typed on, in order
  // An even number leaves the box as it was before these clicks.
  int checkClicks;              // clicks on the check box after typing
  std::vector<int> typedAfter;  // squares typed on after those clicks
  std::vector<int> black;       // blackened afterwards
  int16_t autoMirror;
};

// The partner of square k in a grid of side n is n * n - 1 - k: 224 for square 0 at side 15, 32
// for square 31 at side 8, and 112 for itself. Checking the box also mirrors squares already
// blackened, and unchecking it leaves those partners in place.
TEST(ConstructionScenario, KeysToggleSquaresAndTheirMirrorSquares) {
  const std::vector<MirrorCase> cases = {
      {"mirror off: square 0 alone", 15, false, {0}, 0, {}, {0}, 0},
      {"mirror on: square 0 and 224", 15, true, {0}, 0, {}, {0, 224}, 1},
      {"mirror on: the centre alone, inverted once", 15, true, {112}, 0, {}, {112}, 1},
      {"mirror on in an 8 grid: (3, 7) and (4, 0)", 8, true, {31}, 0, {}, {31, 32}, 1},
      {"0 and 1, then checking", 15, false, {0, 1}, 1, {}, {0, 1, 223, 224}, 1},
      {"0 and 1, checking, unchecking", 15, false, {0, 1}, 2, {}, {0, 1, 223, 224}, 0},
      {"a key on a blackened square clears it", 15, false, {5, 5}, 0, {}, {}, 0},
      {"mirror on: clearing clears the partner too", 15, false, {5}, 1, {219}, {}, 1},
      {"mirror off: clearing keeps the partner", 15, false, {5}, 2, {5}, {219}, 0},
  };
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunScenario([&] {
      Scenario s;
      s.Start();
      Grid g = OpenGrid(s, c.size);
      if (c.mirrorFirst) ClickAutoMirror(s);
      for (int k : c.typed) ToggleSquares(s, g, {g.At(k)});
      for (int k = 0; k < c.checkClicks; k++) ClickAutoMirror(s);
      for (int k : c.typedAfter) ToggleSquares(s, g, {g.At(k)});
      std::vector<Square> black;
      for (int k : c.black) black.push_back(g.At(k));
      EXPECT_EQ(Cells(s), BlankCells(g, black));
      s.OnProgramThread([&] {
        EXPECT_EQ(AutoMirror, c.autoMirror);
        // Blackening does not count as a change; the count becomes 1 with ALL DONE.
        EXPECT_EQ(changes, 0);
      });
      ExpectShownAsStored(s, g);
    });
  }
}

// With nothing blackened, each row and each column is one entry, which gives 8 across and 8 down.
TEST(ConstructionScenario, AllDoneNumbersAFullGridAndOpensTheClueList) {
  RunScenario([] {
    Scenario s;
    s.Start();
    Grid g = OpenGrid(s, 8);
    // Checked first so that the zero expected for AutoMirror below shows that ALL DONE resets it.
    ClickAutoMirror(s);
    PressAllDone(s);
    EXPECT_EQ(s.Title(), "NEW PUZZLE:  (untitled)");
    s.OnProgramThread([] {
      EXPECT_EQ(makingshade, 0);
      EXPECT_EQ(AutoMirror, 0);
      EXPECT_EQ(SquaresAreNumbered, 1);
      EXPECT_EQ(displaybox, 1);
      EXPECT_EQ(changes, 1);
      EXPECT_EQ(NumAcross, 8);
      EXPECT_EQ(NumDown, 8);
      EXPECT_EQ(NumLocSize, 45);
      EXPECT_EQ(LowestID, IdClueEdit);
      EXPECT_EQ(GroupHighestID(), IdClueList);
      EXPECT_EQ(std::string(hdr1), " ");
      EXPECT_EQ(std::string(hdr2), " ");
      EXPECT_EQ(GetFocus(), Mainwnd);
      // The old panel's slots are emptied, while slot 0 is used again for the hint above the clue
      // list.
      for (int slot = 1; slot <= 3; slot++) EXPECT_EQ(child[slot], 0);
    });
    for (int id : {IdAutoMirror, IdShadingDone, IdShadingCancel}) EXPECT_EQ(Control(s, id), 0);
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 0}));

    // The complete set: the loop also fails when a command outside it is enabled.
    const std::set<UINT> enabled = {CmdExit,       CmdProgramFiles, CmdAnswerFont, CmdHeading,
                                    CmdSavePuzzle, CmdCancelPuzzle, CmdClosePuzzle};
    for (UINT id : shell_scenario::AllMenuCommands()) {
      SCOPED_TRACE(id);
      EXPECT_EQ(s.MenuEnabled(id), enabled.count(id) == 1);
    }

    const TEXTMETRIC tm = SystemMetrics(s);
    const int h = tm.tmHeight;
    const int gridRight = g.x + 8 * g.sqw;
    ExpectControl(s, Slot(s, 0),
                  {"static", "Hit 'ESCAPE' to edit clue", -1, 0,
                   Place(gridRight + 6, g.y, 45 * tm.tmAveCharWidth, h)});
    HWND list = Control(s, IdClueList);
    ExpectControl(
        s, list,
        {"listbox", "", IdClueList,
         WS_BORDER | WS_VSCROLL | WS_THICKFRAME | WS_TABSTOP | LBS_NOTIFY,
         Place(gridRight + 2, g.y + h + h / 2, 1024 - (gridRight + g.sqw), 768 - (g.y + 5 * h))});
    // Sorting would mix the two headings in among the clues.
    EXPECT_EQ(Style(s, list) & (LBS_SORT | WS_HSCROLL), 0);
    // The top row takes numbers 1 to 8 and the rest of column 0 takes 9 to 15. Square 1 starts an
    // entry both ways, so it is listed under both headings.
    EXPECT_EQ(ListRows(s, list),
              (std::vector<std::string>{
                  "          ACROSS CLUES", "    1.     ", "    9.     ", "  10.     ",
                  "  11.     ", "  12.     ", "  13.     ", "  14.     ", "  15.     ",
                  "          DOWN CLUES", "    1.     ", "    2.     ", "    3.     ",
                  "    4.     ", "    5.     ", "    6.     ", "    7.     ", "    8.     "}));
  });
}

struct CancelCase {
  const char* name;
  bool fromShadingPanel;
};

// Both ways out must leave the same state, and the panel must open again afterwards.
TEST(ConstructionScenario, CancelOnEitherPanelReturnsToTheWelcomeState) {
  for (CancelCase c : {CancelCase{"size panel", false}, CancelCase{"blackened squares", true}}) {
    SCOPED_TRACE(c.name);
    RunScenario([&] {
      Scenario s;
      s.Start();
      OpenSizePanel(s);
      // Filled in only when the grid was opened; the size panel case never reads it.
      Grid g;
      if (c.fromShadingPanel) {
        PressOkay(s);
        g = ReadGrid(s);
        // Gives CANCEL something to undo: a checked box and blackened squares.
        ClickAutoMirror(s);
        ToggleSquares(s, g, {{1, 1}});
        s.ClickWindow(Control(s, IdShadingCancel));
      } else {
        s.ClickWindow(Control(s, IdSizeCancel));
      }
      EXPECT_EQ(WelcomePanels(s).size(), 1u);
      const std::set<UINT> welcome = {CmdExit, CmdProgramFiles, CmdNewPuzzle};
      for (UINT id : shell_scenario::AllMenuCommands()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(s.MenuEnabled(id), welcome.count(id) == 1);
      }
      EXPECT_EQ(s.Title(), "Tessary, V2.0");
      s.OnProgramThread([&] {
        // The task is left as it was; the other state below is what goes back.
        EXPECT_EQ(TASK, TaskNewPuzzle);
        EXPECT_EQ(makingshade, 0);
        EXPECT_EQ(displaybox, 0);
        EXPECT_EQ(AutoMirror, 0);
        EXPECT_EQ(puzzledisplayed, 0);
        EXPECT_EQ(LowestID, 0);
        for (int slot = 1; slot <= 3; slot++) EXPECT_EQ(child[slot], 0);
        if (c.fromShadingPanel) {
          // The size taken by OKAY, the list's untouched 15, outlives the cancel.
          EXPECT_EQ(NumSqs, 15);
        }
      });
      if (c.fromShadingPanel) {
        // No grid, no caret, and a click where the grid was places none.
        uint32_t window = 0;
        s.OnProgramThread([&] { window = PixelOf(GetSysColor(COLOR_WINDOW)); });
        // Looked at on the grid's left edge, halfway down the first row. The centre of an open
        // square has the window colour even with a grid drawn, so it would prove nothing.
        EXPECT_EQ(s.Pixel(g.origin.x + g.x, g.origin.y + g.y + g.sqw / 2), window);
        EXPECT_FALSE(ReadCaret(s, g).shown);
        // Uses the geometry read before the cancel, to aim at where the square used to be.
        ClickSquare(s, g, {1, 1});
        EXPECT_FALSE(ReadCaret(s, g).shown);
      }
      // A new puzzle can be started again straight away.
      OpenSizePanel(s);
      EXPECT_EQ(s.Text(Slot(s, 0)), SizeText);
      EXPECT_EQ(Focus(s), Control(s, IdSizeList));
    });
  }
}

}  // namespace
