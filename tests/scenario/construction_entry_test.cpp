// The caret, the keys and the mouse in the grid of a new puzzle: moving,
// wrapping, skipping blackened squares, typing letters, and Tab through the
// entries into the clue list.
#include <string>
#include <vector>

#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"

namespace {

using namespace construction_scenario;

// An 8 grid whose row 0 runs open, blackened, open, blackened, open...,
// with a blackened end of row 2 and a blackened square before the
// bottom-right one.
const std::vector<Square> Blackened = {{0, 1}, {0, 3}, {2, 7}, {7, 6}};

struct MoveCase {
  const char* name;
  Square from;
  int vk;
  bool shift;
  Square to;
};

TEST(ConstructionEntryScenario, KeysMoveTheCaretWrapAndSkipBlackenedSquares) {
  const std::vector<MoveCase> cases = {
      {"Right on a row's last square: the next row's first", {1, 7}, VK_RIGHT, false, {2, 0}},
      {"Right on the bottom-right square stays", {7, 7}, VK_RIGHT, false, {7, 7}},
      {"Left on a row's first square: the previous row's last", {1, 0}, VK_LEFT, false, {0, 7}},
      {"Left on the top-left square stays", {0, 0}, VK_LEFT, false, {0, 0}},
      {"Up in the top row keeps the column", {0, 4}, VK_UP, false, {0, 4}},
      {"Up in the top row at column 0", {0, 0}, VK_UP, false, {0, 0}},
      {"Down in the bottom row stays", {7, 3}, VK_DOWN, false, {7, 3}},
      {"Down", {3, 3}, VK_DOWN, false, {4, 3}},
      {"Left over a blackened square", {0, 2}, VK_LEFT, false, {0, 0}},
      {"Right onto a blackened square: the next open one", {2, 6}, VK_RIGHT, false, {3, 0}},
      {"Down onto a blackened square: the next open one", {1, 7}, VK_DOWN, false, {3, 0}},
      {"Up onto a blackened square: the next open one", {1, 3}, VK_UP, false, {0, 4}},
      {"Backspace goes left like Left", {0, 4}, VK_BACK, false, {0, 2}},
      {"Left onto the blackened square before the last", {7, 7}, VK_LEFT, false, {7, 5}},
      {"Home", {5, 5}, VK_HOME, false, {0, 0}},
      {"End", {5, 5}, VK_END, false, {7, 7}},
      {"another key keeps the square", {4, 4}, VK_F2, false, {4, 4}},
      {"another key on a blackened square moves on", {0, 3}, VK_F2, false, {0, 4}},
  };
  RunScenario([&] {
    Scenario s;
    s.Start();
    Grid g = BuildPuzzle(s, 8, Blackened);
    for (const MoveCase& c : cases) {
      SCOPED_TRACE(c.name);
      ClickSquare(s, g, c.from);
      ASSERT_EQ(CaretSquare(s, g), c.from);
      s.Key(c.vk, c.shift);
      EXPECT_EQ(CaretSquare(s, g), c.to);
    }
    // Backspace erased nothing, and no key wrote anything.
    EXPECT_EQ(Cells(s), BlankCells(g, Blackened));
    EXPECT_EQ(Changes(s), 1);
  });
}

TEST(ConstructionEntryScenario, MarkingSquaresTheCaretGoesOntoAnySquare) {
  RunScenario([] {
    Scenario s;
    s.Start();
    Grid g = OpenGrid(s, 8);
    ToggleSquares(s, g, {{0, 1}});
    // Typing moved the caret on to the right, onto any square.
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 2}));
    s.Key(VK_LEFT);
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 1}));
    // The bottom-right square steps back after a toggle.
    ClickSquare(s, g, {7, 7});
    s.Type("x");
    EXPECT_EQ(CaretSquare(s, g), (Square{7, 6}));
    EXPECT_EQ(Cells(s), BlankCells(g, {{0, 1}, {7, 7}}));
  });
}

// Ink in the letter area of a square: what the letter drawing left there.
int LetterInk(Scenario& s, const Grid& g, Square q) {
  uint32_t window = 0;
  s.OnProgramThread([&] { window = PixelOf(GetSysColor(COLOR_WINDOW)); });
  const int left = g.origin.x + g.x + q.col * g.sqw;
  const int top = g.origin.y + LetterTop(static_cast<int16_t>(g.y + q.row * g.sqw), g.sqw);
  int ink = 0;
  for (int py = top; py < g.origin.y + g.y + (q.row + 1) * g.sqw - 1; py++) {
    for (int px = left + g.sqw / 2; px < left + g.sqw - 1; px++) ink += s.Pixel(px, py) != window;
    for (int px = left + 2; px < left + g.sqw / 4; px++) ink += s.Pixel(px, py) != window;
  }
  return ink;
}

TEST(ConstructionEntryScenario, TypingFillsSquaresLeftToRight) {
  RunScenario([] {
    Scenario s;
    s.Start();
    Grid g = BuildPuzzle(s, 8, Blackened);
    std::string cells = BlankCells(g, Blackened);
    auto put = [&](Square q, char ch) { cells[static_cast<size_t>(g.Index(q))] = ch; };

    // Past the blackened square and on into the next row.
    ClickSquare(s, g, {0, 2});
    s.Type("hello");
    for (auto [q, ch] : std::vector<std::pair<Square, char>>{
             {{0, 2}, 'H'}, {{0, 4}, 'E'}, {{0, 5}, 'L'}, {{0, 6}, 'L'}, {{0, 7}, 'O'}}) {
      put(q, ch);
    }
    EXPECT_EQ(Cells(s), cells);
    EXPECT_EQ(CaretSquare(s, g), (Square{1, 0}));
    EXPECT_EQ(Changes(s), 1 + 5);
    EXPECT_GT(LetterInk(s, g, {0, 4}), 0);

    // Shifted letters, digits and punctuation are letters too; the space
    // empties a square, ink and all.
    s.Type("Ab7?");
    put({1, 0}, 'A');
    put({1, 1}, 'B');
    put({1, 2}, '7');
    put({1, 3}, '?');
    ClickSquare(s, g, {0, 4});
    s.Type(" ");
    put({0, 4}, ' ');
    EXPECT_EQ(Cells(s), cells);
    EXPECT_EQ(LetterInk(s, g, {0, 4}), 0);
    EXPECT_EQ(Changes(s), 1 + 5 + 4 + 1);

    // A "$" would blacken the square in the saved puzzle; Ctrl+letter,
    // Escape, Enter and Backspace write nothing either.
    ClickSquare(s, g, {3, 3});
    s.Type("$");
    s.Key('Q', false, true);
    s.Key(VK_ESCAPE);
    s.Key(VK_RETURN);
    EXPECT_EQ(Cells(s), cells);
    EXPECT_EQ(CaretSquare(s, g), (Square{3, 3}));
    EXPECT_EQ(Changes(s), 1 + 5 + 4 + 1);

    // The bottom-right square: the caret steps back to the open square
    // before it.
    ClickSquare(s, g, {7, 7});
    s.Type("z");
    put({7, 7}, 'Z');
    EXPECT_EQ(CaretSquare(s, g), (Square{7, 5}));

    // A click on a blackened square: the key-down moves on before the
    // letter is written.
    ClickSquare(s, g, {0, 1});
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 1}));
    s.Type("q");
    put({0, 2}, 'Q');
    EXPECT_EQ(Cells(s), cells);
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 4}));
  });
}

TEST(ConstructionEntryScenario, AClickOutsideTheGridLeavesNoCaret) {
  RunScenario([] {
    Scenario s;
    s.Start();
    Grid g = BuildPuzzle(s, 8, Blackened);
    ClickSquare(s, g, {2, 2});
    ASSERT_TRUE(ReadCaret(s, g).shown);
    ClickSquare(s, g, {8, 2});  // just below the grid
    EXPECT_FALSE(ReadCaret(s, g).shown);
    // The next key puts it back, on the square it was last on.
    s.Key(VK_RIGHT);
    EXPECT_EQ(CaretSquare(s, g), (Square{2, 3}));
  });
}

TEST(ConstructionEntryScenario, TabWalksAcrossEntriesThenDownEntriesThenIntoTheClueList) {
  RunScenario([] {
    Scenario s;
    s.Start();
    Grid g = BuildPuzzle(s, 8, Blackened);
    ASSERT_EQ(CaretSquare(s, g), (Square{0, 0}));
    const std::vector<Square> across = {{0, 2}, {0, 4}, {1, 0}, {2, 0}, {3, 0},
                                        {4, 0}, {5, 0}, {6, 0}, {7, 0}, {7, 7}};
    for (Square q : across) {
      s.Key(VK_TAB);
      EXPECT_EQ(CaretSquare(s, g), q);
    }
    // Past the last across entry: the first open square, now going down.
    s.Key(VK_TAB);
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 0}));
    s.OnProgramThread([] { EXPECT_EQ(direction, 1); });
    const std::vector<Square> down = {{0, 2}, {0, 4}, {0, 5}, {0, 6},
                                      {0, 7}, {1, 1}, {1, 3}, {3, 7}};
    for (Square q : down) {
      s.Key(VK_TAB);
      EXPECT_EQ(CaretSquare(s, g), q);
    }
    // Past the last down entry: the clue list, its across heading selected.
    s.Key(VK_TAB);
    HWND list = Control(s, IdClueList);
    EXPECT_EQ(Focus(s), list);
    EXPECT_EQ(SelectedRow(s, list), 0);
    EXPECT_FALSE(ReadCaret(s, g).shown);
    s.OnProgramThread([] { EXPECT_EQ(direction, 0); });
  });
}

TEST(ConstructionEntryScenario, ShiftTabOnTheFirstSquareTurnsToTheDownEntries) {
  RunScenario([] {
    Scenario s;
    s.Start();
    Grid g = BuildPuzzle(s, 8, Blackened);
    s.Key(VK_TAB, true);
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 0}));
    s.OnProgramThread([] { EXPECT_EQ(direction, 1); });
    // Down entries now: (0, 2), (0, 4), then (0, 5), where across would go
    // to (1, 0).
    for (Square q : {Square{0, 2}, Square{0, 4}, Square{0, 5}}) {
      s.Key(VK_TAB);
      EXPECT_EQ(CaretSquare(s, g), q);
    }
    // Shift+Tab goes back to the start of a down entry.
    s.Key(VK_TAB, true);
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 4}));
  });
}

TEST(ConstructionEntryScenario, MarkingSquaresTabRunsDownColumnZeroIntoThePanel) {
  RunScenario([] {
    Scenario s;
    s.Start();
    Grid g = OpenGrid(s, 8);
    for (int row = 1; row < 8; row++) {
      s.Key(VK_TAB);
      EXPECT_EQ(CaretSquare(s, g), (Square{row, 0}));
    }
    s.Key(VK_TAB);
    EXPECT_EQ(Focus(s), Control(s, IdAutoMirror));
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 0}));
    s.OnProgramThread([] { EXPECT_EQ(direction, 1); });
    // Shift+Tab on the check box brings the keyboard back to the grid;
    // Shift+Tab on the top row leaves it again, the caret on the bottom row.
    s.Key(VK_TAB, true);
    EXPECT_EQ(Focus(s), s.MainWindow());
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 0}));
    s.Key(VK_TAB, true);
    EXPECT_EQ(Focus(s), Control(s, IdAutoMirror));
    EXPECT_EQ(CaretSquare(s, g), (Square{7, 0}));
    EXPECT_EQ(Cells(s), BlankCells(g, {}));
  });
}

}  // namespace
