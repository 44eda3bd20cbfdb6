// Fill Selection as the maker uses it: a rectangle chosen with a drag or
// Shift+arrow keys, its empty squares filled while the rest of the grid
// stays as it is, undone by Undo Fill; a selection whose crossings would be
// left without a word is no fill; the keys and clicks of the grid do what
// they always did.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "res/ids.h"
#include "tests/scenario/fill_scenario.h"

namespace {

using namespace fill_scenario;

// Row 3 and column 3 blackened: four corners of 3 x 3, 3 x 4, 4 x 3, 4 x 4.
std::vector<Square> Cross() {
  std::vector<Square> squares;
  for (int k = 0; k < 8; k++) squares.push_back({3, k});
  for (int k = 0; k < 8; k++)
    if (k != 3) squares.push_back({k, 3});
  return squares;
}

bool InCorner(int k, int top, int left) {
  const int r = k / 8, c = k % 8;
  return r >= top && r < top + 4 && c >= left && c < left + 4;
}

// The centre of square q on the screen.
POINT Centre(const Grid& g, Square q) {
  return {static_cast<int16_t>(g.origin.x + g.x + q.col * g.sqw + g.sqw / 2),
          static_cast<int16_t>(g.origin.y + g.y + q.row * g.sqw + g.sqw / 2)};
}

bool FillSelectionEnabled(Scenario& s) {
  s.Key('I', false, false, true);
  const bool enabled = s.MenuEnabled(CmdFillSelection);
  s.Key(VK_ESCAPE);
  s.Key(VK_ESCAPE);
  return enabled;
}

TEST(FillSelectionScenario, FillsTheSelectionAloneBesideAnImpossibleCornerAndUndoes) {
  RunScenario([] {
    const KnownFill known = MakeKnownFill(8, Cross(), 11);
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("cross.txt", known.words)});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 8, known.blackened);
    // Q is in no word of the list: the top-left corner cannot be filled,
    // and neither can the whole grid.
    TypeAt(s, g, {0, 0}, "qqq");
    const std::string before = Cells(s);
    EXPECT_FALSE(FillSelectionEnabled(s)) << "no selection yet";

    // A drag over the bottom-right corner selects it.
    const POINT from = Centre(g, {4, 4}), to = Centre(g, {7, 7});
    s.Drag(from.x, from.y, to.x, to.y);
    EXPECT_TRUE(FillSelectionEnabled(s));
    const int16_t changesBefore = Changes(s);
    FillMenu(s, 'L');
    CloseFillReport(s);
    const std::string filled = Cells(s);
    for (int k = 0; k < 64; k++) {
      SCOPED_TRACE(k);
      if (InCorner(k, 4, 4))
        EXPECT_TRUE(filled[k] >= 'A' && filled[k] <= 'Z');
      else
        EXPECT_EQ(filled[k], before[k]) << "no letter outside the selection";
    }
    // The corner's rows and columns are its entries: words of the list.
    const std::set<std::string> listed(known.words.begin(), known.words.end());
    for (int k = 4; k < 8; k++) {
      std::string row = filled.substr(static_cast<size_t>(k * 8 + 4), 4), column;
      for (int r = 4; r < 8; r++) column += filled[static_cast<size_t>(r * 8 + k)];
      EXPECT_EQ(listed.count(row), 1u) << row;
      EXPECT_EQ(listed.count(column), 1u) << column;
    }
    EXPECT_EQ(Changes(s), changesBefore + 16);

    // Undo Fill puts the grid back.
    FillMenu(s, 'U');
    EXPECT_EQ(Cells(s), before);
  });
}

TEST(FillSelectionScenario, ACrossingLeftWithoutAWordIsNoFill) {
  RunScenario([] {
    const KnownFill known = MakeKnownFill(8, Cross(), 12);
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("cross.txt", known.words)});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 8, known.blackened);
    // Every down entry of the top-right corner ends in Q, which no word does.
    TypeAt(s, g, {2, 4}, "qqqq");
    const std::string before = Cells(s);
    // The corner's top row, with Shift+Right from its first square: the
    // caret moves as Right moves it.
    ClickSquare(s, g, {0, 4});
    for (int k = 0; k < 3; k++) s.Key(VK_RIGHT, true);
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 7}));
    int16_t top = -1, left = -1, bottom = -1, right = -1;
    s.OnProgramThread([&] { GridSelection(&top, &left, &bottom, &right); });
    EXPECT_EQ(std::vector<int>({top, left, bottom, right}), std::vector<int>({0, 4, 0, 7}));
    FillMenu(s, 'L');
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "Fill the Grid");
    EXPECT_EQ(s.MessageBoxText().rfind("The active word lists cannot fill this selection.", 0), 0u)
        << s.MessageBoxText();
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(Cells(s), before);
  });
}

TEST(FillSelectionScenario, EscapeAPlainArrowOrAClickDropsItAndKeysDoWhatTheyDid) {
  RunScenario([] {
    Scenario s;
    s.Start();
    const Grid g = BuildPuzzle(s, 8, {{0, 3}});
    TypeAt(s, g, {1, 1}, "ab");
    const int inkBefore = LetterInk(s, g, {1, 1});
    auto selected = [&] {
      int16_t top = 0, left = 0, bottom = 0, right = 0;
      BOOL shown = FALSE;
      s.OnProgramThread([&] { shown = GridSelection(&top, &left, &bottom, &right); });
      return shown != FALSE;
    };
    const struct {
      const char* what;
      std::function<void()> drop;
      Square caret;  // where the caret is afterwards, as without a selection
    } cases[] = {
        {"Escape", [&] { s.Key(VK_ESCAPE); }, {2, 2}},
        {"Left", [&] { s.Key(VK_LEFT); }, {2, 1}},
        {"Down", [&] { s.Key(VK_DOWN); }, {3, 2}},
        {"a click",
         [&] {
           ClickSquare(s, g, {5, 5});
         },
         {5, 5}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      ClickSquare(s, g, {1, 1});
      s.Key(VK_DOWN, true);
      s.Key(VK_RIGHT, true);
      ASSERT_TRUE(selected());
      EXPECT_EQ(CaretSquare(s, g), (Square{2, 2}));
      // The frame leaves the letters as they were.
      EXPECT_EQ(LetterInk(s, g, {1, 1}), inkBefore);
      uint32_t highlight = 0;
      s.OnProgramThread([&] { highlight = PixelOf(GetSysColor(COLOR_HIGHLIGHT)); });
      EXPECT_EQ(s.Pixel(g.origin.x + g.x + g.sqw + g.sqw / 2, g.origin.y + g.y + g.sqw), highlight)
          << "the frame on the selection's top edge";
      c.drop();
      EXPECT_FALSE(selected());
      EXPECT_EQ(CaretSquare(s, g), c.caret);
      EXPECT_NE(s.Pixel(g.origin.x + g.x + g.sqw + g.sqw / 2, g.origin.y + g.y + g.sqw), highlight);
    }
    // Typing in a selection keeps it and writes as ever, from the caret on.
    ClickSquare(s, g, {4, 0});
    s.Key(VK_RIGHT, true);
    s.Type("xy");
    EXPECT_TRUE(selected());
    EXPECT_EQ(Cells(s).substr(32, 3), " XY");
  });
}

TEST(FillSelectionScenario, NoSelectionWhileTheBlackenedSquaresAreMarked) {
  RunScenario([] {
    Scenario s;
    s.Start();
    const Grid g = OpenGrid(s, 8);
    ClickSquare(s, g, {1, 1});
    s.Key(VK_RIGHT, true);
    const POINT from = Centre(g, {4, 4}), to = Centre(g, {6, 6});
    s.Drag(from.x, from.y, to.x, to.y);
    BOOL shown = TRUE;
    int16_t shownFlag = 1;
    s.OnProgramThread([&] {
      int16_t top, left, bottom, right;
      shown = GridSelection(&top, &left, &bottom, &right);
      shownFlag = SelectionStands();
    });
    EXPECT_FALSE(shown);
    EXPECT_EQ(shownFlag, 0);
  });
}

}  // namespace
