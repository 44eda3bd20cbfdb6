// Where a key moves the grid's caret: the Tab searches through the entries,
// the wrap at the edges and the skip over blackened squares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/grid.h"
#include "win/windows.h"

namespace {

struct StepCase {
  const char* name;
  std::vector<std::string> rows;  // '$' blackened, '.' open
  int fromRow, fromCol;
  UINT vk;
  bool shift, shading;
  int16_t dirIn;
  int toRow, toCol;
  int16_t dirOut, step;
};

// 0 . . . .
// 1 . . . .
// 2 . $ . .
// 3 . . $ .
const std::vector<std::string> Open4 = {"....", "....", ".$..", "..$."};
const std::vector<std::string> CornerBlack = {"$...", "....", "....", "...."};
const std::vector<std::string> OneOpen = {".$$", "$$$", "$$$"};

TEST(ConstructionCaretStep, MovesAsTheKeysSay) {
  const std::vector<StepCase> cases = {
      // Tab across: to the start of the next run, a run of one included.
      {"Tab across to the next row", Open4, 0, 0, VK_TAB, false, false, 0, 1, 0, 0, StepInGrid},
      {"Tab across past a blackened square", Open4, 2, 0, VK_TAB, false, false, 0, 2, 2, 0,
       StepInGrid},
      {"Tab across onto a single square", Open4, 3, 0, VK_TAB, false, false, 0, 3, 3, 0,
       StepInGrid},
      // From the last column the search runs on through the next row.
      {"Tab across from the last column", Open4, 0, 3, VK_TAB, false, false, 0, 2, 0, 0,
       StepInGrid},
      {"Tab across past the last entry turns down", Open4, 3, 3, VK_TAB, false, false, 0, 0, 0, 1,
       StepInGrid},
      // Tab down: to the next square under the top edge or a blackened one.
      {"Tab down along the top row", Open4, 0, 0, VK_TAB, false, false, 1, 0, 1, 1, StepInGrid},
      {"Tab down under a blackened square", Open4, 0, 3, VK_TAB, false, false, 1, 3, 1, 1,
       StepInGrid},
      {"Tab down past the last entry", Open4, 3, 1, VK_TAB, false, false, 1, 0, 0, 1,
       StepPastLastEntry},
      // Shift+Tab: back to the nearest start before the square.
      {"Shift+Tab across after a blackened square", Open4, 2, 3, VK_TAB, true, false, 0, 2, 2, 0,
       StepInGrid},
      {"Shift+Tab across to column 0", Open4, 2, 2, VK_TAB, true, false, 0, 2, 0, 0, StepInGrid},
      {"Shift+Tab across on the first square turns down", Open4, 0, 0, VK_TAB, true, false, 0, 0, 0,
       1, StepInGrid},
      {"Shift+Tab across with no start before", CornerBlack, 0, 1, VK_TAB, true, false, 0, 0, 1, 0,
       StepInGrid},
      {"Shift+Tab down along the top row", Open4, 1, 0, VK_TAB, true, false, 1, 0, 3, 1,
       StepInGrid},
      {"Shift+Tab down on the first square", Open4, 0, 0, VK_TAB, true, false, 1, 0, 0, 1,
       StepPastLastEntry},
      // Marking squares: Tab runs down column 0 and leaves at either end.
      {"marking: Tab to the next row", Open4, 1, 2, VK_TAB, false, true, 0, 2, 0, 0, StepInGrid},
      {"marking: Tab off the bottom", Open4, 3, 1, VK_TAB, false, true, 0, 0, 0, 1,
       StepOffGridEdge},
      {"marking: Shift+Tab off the top", Open4, 0, 2, VK_TAB, true, true, 0, 3, 0, 1,
       StepOffGridEdge},
      {"marking: onto a blackened square", Open4, 2, 0, VK_RIGHT, false, true, 0, 2, 1, 0,
       StepInGrid},
      {"marking: Down in the bottom row", Open4, 3, 1, VK_DOWN, false, true, 0, 3, 1, 0,
       StepInGrid},
      // Edges and skips.
      {"Down in the bottom row", Open4, 3, 1, VK_DOWN, false, false, 0, 3, 1, 0, StepInGrid},
      {"Right on the bottom-right square", Open4, 3, 3, VK_RIGHT, false, false, 0, 3, 3, 0,
       StepInGrid},
      {"Left onto a blackened square", Open4, 2, 2, VK_LEFT, false, false, 0, 2, 0, 0, StepInGrid},
      {"Right with no open square left", OneOpen, 0, 0, VK_RIGHT, false, false, 0, 0, 0, 0,
       StepInGrid},
      {"End on a blackened bottom row", OneOpen, 0, 0, VK_END, false, false, 0, 0, 0, 0,
       StepInGrid},
      {"Home on a blackened corner", CornerBlack, 2, 2, VK_HOME, false, false, 0, 0, 1, 0,
       StepInGrid},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string cells;
    for (const std::string& row : c.rows)
      for (char ch : row) cells += ch == '$' ? '$' : ' ';
    const int16_t n = static_cast<int16_t>(c.rows.size());
    int16_t x = static_cast<int16_t>(c.fromCol), y = static_cast<int16_t>(c.fromRow);
    int16_t dir = c.dirIn;
    const int16_t step = CaretStep(cells.data(), n, c.vk, c.shift, c.shading, &x, &y, &dir);
    EXPECT_EQ(y, c.toRow);
    EXPECT_EQ(x, c.toCol);
    EXPECT_EQ(dir, c.dirOut);
    EXPECT_EQ(step, c.step);
  }
}

}  // namespace
