// scratch
#include "tests/scenario/construction_scenario.h"

namespace {
using namespace construction_scenario;

TEST(ConstructionScratch, Flow) {
  RunScenario([] {
    Scenario s;
    s.Start();
    OpenSizePanel(s);
    s.SavePng("/tmp/scratch/size.png");
    PressOkay(s);
    Grid g = ReadGrid(s);
    EXPECT_EQ(g.n, 15);
    s.SavePng("/tmp/scratch/shade.png");
    Caret c = ReadCaret(s, g);
    EXPECT_TRUE(c.shown);
    EXPECT_EQ(c.square, (Square{0, 0}));
    ToggleSquares(s, g, {{0, 1}, {2, 3}});
    EXPECT_EQ(Cells(s), BlankCells(g, {{0, 1}, {2, 3}}));
    PressAllDone(s);
    s.SavePng("/tmp/scratch/done.png");
    EXPECT_EQ(s.Title(), "NEW PUZZLE:  (untitled)");
    for (auto& r : ListRows(s, Control(s, IdClueList))) printf("[%s]\n", r.c_str());
  });
}
}
