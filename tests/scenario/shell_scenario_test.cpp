// The program's shell from start to end: welcome state, menus, title,
// Program Files, leaving a task, and the ways out.
#include "tests/scenario/shell_scenario.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "state/state.h"

namespace {

using namespace shell_scenario;

// Each list record is a 14-byte name field.
const std::pair<std::string, std::string> PuzzleList = {"puzzlist.txt",
                                                        std::string("tiny.txt\0\0\0\0\0\0", 14)};
// The explicit length of 14 keeps the trailing NULs, since a string built from the literal alone
// would stop at the first one. Here "tiny.1" is 6 characters and 8 NULs fill the field, as 8 and 6
// do for "tiny.txt".
const std::pair<std::string, std::string> SolutionList = {
    "solvlist.txt", std::string("tiny.1\0\0\0\0\0\0\0\0", 14)};

// One start of the program: the files laid down beforehand and the complete set of commands that
// may then be enabled. A command missing from the set is expected to be grayed.
struct WelcomeMenuCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  std::set<UINT> enabled;
};

TEST(ShellScenario, WelcomeMenusFollowTheListFiles) {
  const std::set<UINT> always = {CmdExit, CmdProgramFiles, CmdNewPuzzle};
  // The sets build on each other, so a command added to one reaches those copied from it
  // afterwards. A puzzle list adds four commands and a solution list adds just CmdDeleteSolution,
  // whether or not the other list is there.
  std::set<UINT> withPuzzles = always;
  withPuzzles.insert({CmdEditPuzzle, CmdDeletePuzzle, CmdSolvePuzzle, CmdPrint});
  std::set<UINT> withBoth = withPuzzles;
  withBoth.insert(CmdDeleteSolution);
  std::set<UINT> withSolutions = always;
  withSolutions.insert(CmdDeleteSolution);

  const std::vector<WelcomeMenuCase> cases = {
      {"no list files", {}, always},
      {"puzzlist.txt", {PuzzleList}, withPuzzles},
      {"solvlist.txt", {SolutionList}, withSolutions},
      {"both lists", {PuzzleList, SolutionList}, withBoth},
  };
  for (const WelcomeMenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The Scenario is built inside the lambda, so each case starts the program afresh with its own
    // files.
    RunScenario([&] {
      ScenarioOptions options;
      options.files = c.files;
      Scenario s(options);
      s.Start();
      EXPECT_EQ(s.Title(), "Tessary, V2.0");
      EXPECT_EQ(s.HostTitle(), "Tessary, V2.0");
      // The data directory is made when missing and is where files are opened.
      EXPECT_TRUE(std::filesystem::is_directory(s.DataDir()));
      // An ASSERT returns from the function it stands in, here this lambda. If _getcwd fails, the
      // menu checks below still run.
      s.OnProgramThread([&] {
        char cwd[ThePathSize];
        ASSERT_NE(_getcwd(cwd, sizeof cwd), nullptr);
        EXPECT_EQ(std::filesystem::path(cwd), std::filesystem::path(s.DataDir()));
        EXPECT_EQ(std::filesystem::path(ThePath), std::filesystem::path(s.DataDir()));
      });
      for (UINT id : AllMenuCommands()) {
        SCOPED_TRACE(id);
        // Comparing the two truth values checks both directions: a command enabled without being
        // in the set fails just as a missing one does.
        EXPECT_EQ(s.MenuEnabled(id), c.enabled.count(id) == 1);
      }
    });
  }
}

// One expected line of a popup, in menu order. The null text is what marks a separator for the
// loop below; the id is not looked at then.
struct MenuLine {
  UINT id;           // 0 for a separator
  const char* text;  // null for a separator
};

TEST(ShellScenario, MenuBarHoldsItsPopupsWithTheirItems) {
  RunScenario([] {
    Scenario s;
    s.Start();
    const std::vector<std::pair<std::string, std::vector<MenuLine>>> popups = {
        {"&File",
         {{CmdExit, "E&xit\t        ALT + F4"}, {CmdProgramFiles, "&Program Files\tShift+P"}}},
        {"&Main Options",
         {{CmdNewPuzzle, "Make a &New Puzzle"},
          {CmdEditPuzzle, "&Edit a Puzzle"},
          {CmdDeletePuzzle, "&Delete a Puzzle"},
          {0, nullptr},
          {CmdPrint, "&Print"},
          {0, nullptr},
          {CmdSolvePuzzle, "&Solve a Puzzle"},
          {CmdDeleteSolution, "&Delete a Solution"}}},
        {"&Current Options",
         {{CmdAnswerFont, "Choose Answer &Font..."},
          {0, nullptr},
          {CmdHeading, "Add/Modify &Heading..."},
          {0, nullptr},
          {CmdSavePuzzle, "&Save This Puzzle"},
          {CmdSaveAs, "S&ave as..."},
          {CmdClosePuzzle, "&Close The Puzzle"},
          {CmdCancelPuzzle, "Cance&l This Puzzle"},
          {0, nullptr},
          {CmdSaveSolution, "Sa&ve Solution in Progress"},
          {CmdCloseSolution, "Cl&ose Solution in Progress"},
          {CmdCancelSolution, "Ca&ncel Solution in Progress"},
          {CmdCheckAnswers, "C&heck/Recheck My Answers"}}},
        {"F&ill",
         {{CmdFillGrid, "&Fill the Grid"},
          {CmdRefill, "&Refill"},
          {CmdFillSelection, "Fill Se&lection"},
          {CmdSuggestWords, "&Suggest Words..."},
          {CmdFindPattern, "Find by &Pattern..."},
          {CmdUndoFill, "&Undo Fill"},
          {0, nullptr},
          {CmdGridStatistics, "Grid S&tatistics..."},
          {CmdEarlierClues, "&Earlier Clues..."},
          {0, nullptr},
          {CmdWordLists, "&Word Lists..."}}},
        {"&Publish",
         {{CmdPublishWebPage, "&Web Page..."},
          {CmdPublishPdf, "&Submission PDF..."},
          {CmdPublishPuz, "Across Lite .&puz..."},
          {CmdPublishIpuz, "&ipuz..."}}},
    };
    // Labels, ids and separators are compared by position, so moving an item fails the test even
    // when its command and text are unchanged.
    s.OnProgramThread([&] {
      HMENU bar = GetMenu(Mainwnd);
      // The counts are asserted before anything is indexed, because a menu with more or fewer
      // entries would pair the wrong lines from there on.
      ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(popups.size()));
      // GetMenuString cuts a label to the buffer, 63 characters and the terminator. A longer label
      // would arrive shortened and fail the comparison, so the buffer must grow with the labels.
      char text[64];
      for (int p = 0; p < static_cast<int>(popups.size()); p++) {
        GetMenuString(bar, p, text, sizeof text, MF_BYPOSITION);
        EXPECT_EQ(std::string(text), popups[p].first);
        HMENU popup = GetSubMenu(bar, p);
        const std::vector<MenuLine>& lines = popups[p].second;
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(lines.size()));
        for (size_t k = 0; k < lines.size(); k++) {
          SCOPED_TRACE(testing::Message() << popups[p].first << " item " << k);
          UINT state = GetMenuState(popup, k, MF_BYPOSITION);
          if (lines[k].text == nullptr) {
            EXPECT_TRUE(state & MF_SEPARATOR);
            // A separator carries no command or label worth comparing, so its type is its whole
            // check.
            continue;
          }
          EXPECT_EQ(GetMenuItemID(popup, k), lines[k].id);
          GetMenuString(popup, k, text, sizeof text, MF_BYPOSITION);
          EXPECT_EQ(std::string(text), lines[k].text);
        }
      }
    });
  });
}

struct PanelCase {
  int width, height;
};

TEST(ShellScenario, WelcomePanelIsCentredBelowTheMenu) {
  // Two screen sizes show that the position is worked out from the screen and is not a fixed
  // number that happens to fit one of them.
  for (PanelCase c : {PanelCase{1024, 768}, PanelCase{640, 480}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    RunScenario([c] {
      ScenarioOptions options;
      options.width = c.width;
      options.height = c.height;
      Scenario s(options);
      s.Start();
      std::vector<HWND> panels = WelcomePanels(s);
      ASSERT_EQ(panels.size(), 1u);
      HWND panel = panels[0];
      s.OnProgramThread([&] {
        EXPECT_EQ(TASK, TaskNone);
        EXPECT_EQ(child[0], panel);
        // GetDlgCtrlID returns an int, so the cast keeps the low 16 bits and an id of -1 and one
        // of 65535 both compare equal to 0xFFFF.
        EXPECT_EQ(static_cast<WORD>(GetDlgCtrlID(panel)), 0xFFFF);
        LONG style = GetWindowLong(panel, GWL_STYLE);
        LONG wanted = WS_CHILD | WS_VISIBLE | WS_THICKFRAME | SS_CENTER;
        // Masking with the wanted bits lets the window have further styles, but none of the listed
        // ones may be missing.
        EXPECT_EQ(style & wanted, wanted);

        TEXTMETRIC metrics;
        HDC dc = GetDC(Mainwnd);
        GetTextMetrics(dc, &metrics);
        ReleaseDC(Mainwnd, dc);
        RECT r;
        GetWindowRect(panel, &r);
        POINT topLeft = {r.left, r.top};
        // GetWindowRect answers in screen coordinates, while the expected position counts from the
        // main window's client area, below the menu bar.
        ScreenToClient(Mainwnd, &topLeft);
        // The panel is one widest character wider than the width used for centring, so w is that
        // smaller width and not the panel's own.
        int w = (r.right - r.left) - metrics.tmMaxCharWidth;
        // Started with a normal show command, the window still fills the screen.
        RECT mainRect;
        GetWindowRect(Mainwnd, &mainRect);
        EXPECT_EQ(mainRect.right - mainRect.left, c.width);
        EXPECT_EQ(mainRect.bottom - mainRect.top, c.height);
        EXPECT_EQ(ScreenX, c.width);
        EXPECT_EQ(ScreenY, c.height);
        // The difference is cut to 16 bits before it is halved. With ScreenX 1024 and w 300 the
        // left edge is 724 / 2 = 362. Because w leaves out the extra character, the panel as a
        // whole sits half that character right of the true centre.
        EXPECT_EQ(topLeft.x, static_cast<uint16_t>(ScreenX - w) / 2);
        EXPECT_EQ(topLeft.y, 4 * metrics.tmHeight);
        EXPECT_EQ(r.bottom - r.top, 9 * metrics.tmHeight);
        // 42 characters of ordinary text, four of them blanks.
        EXPECT_GT(w, 30 * metrics.tmAveCharWidth);
        // The font's characters may differ in width, so the text width is held between two bounds
        // instead of being compared with an exact count of average characters.
        EXPECT_LT(w, 50 * metrics.tmAveCharWidth);
      });
    });
  }
}

// A key by its virtual-key code, which for a letter is its capital ('P', not 'p'), and whether Alt
// is held down with it. Alt pressed alone is a stroke of its own, VK_MENU with alt false.
struct KeyStroke {
  int vk;
  bool alt;
};

struct KeyPath {
  const char* name;
  std::vector<KeyStroke> keys;
};

// Sends the strokes one after another, in order. The two flags that stay false are not needed by
// the paths here; the last one holds Alt.
void Press(Scenario& s, const std::vector<KeyStroke>& keys) {
  for (const KeyStroke& k : keys) s.Key(k.vk, false, false, k.alt);
}

// Three keyboard routes must reach the same command. The one with Down relies on the order of the
// File popup: Enter opens it on its first item, Exit, and one Down moves to Program Files.
// Swapping the two items would make this route leave the program.
TEST(ShellScenario, ProgramFilesShowsTheFileList) {
  const std::vector<KeyPath> paths = {
      {"Alt, Enter, P", {{VK_MENU, false}, {VK_RETURN, false}, {'P', false}}},
      {"Alt, Enter, Down, Enter",
       {{VK_MENU, false}, {VK_RETURN, false}, {VK_DOWN, false}, {VK_RETURN, false}}},
      {"Alt+F, P", {{'F', true}, {'P', false}}},
  };
  for (const KeyPath& path : paths) {
    SCOPED_TRACE(path.name);
    RunScenario([&] {
      Scenario s;
      s.Start();
      Press(s, path.keys);
      // Asserted, because the caption, the text and the button press below all need a box on the
      // screen.
      ASSERT_TRUE(s.MessageBoxShown());
      EXPECT_EQ(s.MessageBoxCaption(), "Show Files");
      // The program's own file (here the test program) and the data
      // directory stand where the first version named its own.
      EXPECT_EQ(
          s.MessageBoxText(),
          "test_scenario -- this program\npuzzlist.txt -- puzzle name list\nsolvlist.txt -- "
          "solution name list\n\nOTHERS:\nUser-named puzzles\nUser-named solutions\n\nNote: "
          "test_scenario is in\na user-chosen directory.\n      All other files are\nin the '" +
              s.DataDir() + "' directory.\nDelete the above to completely\nremove this program");
      s.PressMessageBoxButton("OK");
      EXPECT_FALSE(s.MessageBoxShown());
      EXPECT_FALSE(s.Exited());
      EXPECT_EQ(s.Title(), "Tessary, V2.0");
    });
  }
}

// The state to put the program in and the way to leave it. The task and the count of changes are
// written straight into the program's globals, so no puzzle has to be opened.
struct ExitCase {
  const char* name;
  int16_t task;
  int16_t changes;
  std::vector<KeyStroke> keys;  // none: the window manager's close
};

// The last two cases do have changes counted and still expect no question. Solving never leads to
// one with Alt+F4, and editing does not when the window manager closes the window, while Alt+F4 in
// the same editing state asks, as the next test shows.
TEST(ShellScenario, ExitsWithoutAQuestionWhenNothingIsUnsaved) {
  const std::vector<ExitCase> cases = {
      {"Alt+F4", TaskNone, 0, {{VK_F4, true}}},
      {"File, Exit by Enter",
       TaskNone,
       0,
       {{VK_MENU, false}, {VK_RETURN, false}, {VK_RETURN, false}}},
      {"File, Exit by its mnemonic", TaskNone, 0, {{'F', true}, {'X', false}}},
      {"window manager close", TaskNone, 0, {}},
      {"Alt+F4 while solving with changes", TaskSolve, 4, {{VK_F4, true}}},
      {"editing puzzle with changes, window manager close", TaskEditPuzzle, 2, {}},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunScenario([&] {
      Scenario s;
      s.Start();
      s.OnProgramThread([&] {
        TASK = c.task;
        changes = c.changes;
      });
      if (c.keys.empty()) {
        s.CloseFromWindowManager();
      } else {
        Press(s, c.keys);
      }
      EXPECT_FALSE(s.MessageBoxShown());
      ASSERT_TRUE(s.Exited());
      EXPECT_EQ(s.ExitCode(), 0);
    });
  }
}

// A single change is enough to bring up the question, for a puzzle being edited as well as for a
// new one.
TEST(ShellScenario, ExitAsksToSaveAChangedPuzzle) {
  for (int16_t task : {TaskEditPuzzle, TaskNewPuzzle}) {
    SCOPED_TRACE(task);
    RunScenario([task] {
      Scenario s;
      s.Start();
      s.OnProgramThread([&] {
        TASK = task;
        changes = 1;
      });
      s.Key(VK_F4, false, false, true);
      ASSERT_TRUE(s.MessageBoxShown());
      EXPECT_EQ(s.MessageBoxCaption(), "EXIT");
      EXPECT_EQ(s.MessageBoxText(), "Save Puzzle before Closing?");
      // The program must wait for the answer: it is still running while the box is up and ends
      // after the button press.
      EXPECT_FALSE(s.Exited());
      // Buttons are found by their label as written, with the ampersand that marks the mnemonic.
      s.PressMessageBoxButton("&No");
      ASSERT_TRUE(s.Exited());
      EXPECT_EQ(s.ExitCode(), 0);
    });
  }
}

TEST(ShellScenario, ExitEndsTheProgramAfterTheSaveItOffered) {
  RunScenario([] {
    Scenario s;
    s.Start();
    s.OnProgramThread([] {
      // Slot 0 holds the welcome panel, which has to go before a puzzle takes its place. The lines
      // after it set up by hand an 8 by 8 puzzle with one unsaved change.
      DestroyChild(0);
      TASK = TaskEditPuzzle;
      std::strcpy(szFileName, "exitpz.txt");
      NumSqs = 8;
      SetPzlCoor(Mainwnd);
      CalcNumbers();
      displaybox = 1;
      changes = 1;
    });
    s.Key(VK_F4, false, false, true);
    ASSERT_TRUE(s.MessageBoxShown());
    s.PressMessageBoxButton("&Yes");
    // Nothing is pressed after Yes, so the exit has to follow from the first Alt+F4. Neither a
    // second question nor a second request to close may be needed.
    EXPECT_FALSE(s.MessageBoxShown());
    ASSERT_TRUE(s.Exited());
    EXPECT_EQ(s.ExitCode(), 0);
  });
}

struct TitleCase {
  int16_t task;
  const char* name;
  const char* title;
};

// With no task the name is ignored, and the print task has no word before the colon. An empty name
// gives the untitled new-puzzle title whatever the task, so solving without a name reads the same
// as a new puzzle.
TEST(ShellScenario, TitleNamesTheTaskAndThePuzzle) {
  const TitleCase cases[] = {
      {TaskNone, "abc.txt", "Tessary, V2.0"},
      {TaskEditPuzzle, "abc.txt", "EDITING:  abc.txt"},
      {TaskSolve, "abc.txt", "SOLVING:  abc.txt"},
      {TaskNewPuzzle, "abc.txt", "NEW PUZZLE:  abc.txt"},
      {TaskPrint, "abc.txt", ":  abc.txt"},
      {TaskNewPuzzle, "", "NEW PUZZLE:  (untitled)"},
      {TaskSolve, "", "NEW PUZZLE:  (untitled)"},
      // A name field that fills all 14 bytes without a terminator.
      {TaskEditPuzzle, "abcdefghijklmn", "EDITING:  abcdefghijklmn"},
  };
  RunScenario([&] {
    Scenario s;
    s.Start();
    for (const TitleCase& c : cases) {
      SCOPED_TRACE(c.title);
      s.OnProgramThread([&] {
        TASK = c.task;
        // Copies the terminator when there is room: 8 bytes for "abc.txt", 1 for the empty name,
        // and 14 for the full-length name, whose terminator would be a fifteenth byte. Bytes left
        // from the case before stay behind a shorter name, so the title must stop at the
        // terminator.
        std::memcpy(szFileName, c.name, std::min<size_t>(std::strlen(c.name) + 1, 14));
        PutUpTaskSign(Mainwnd);
      });
      EXPECT_EQ(s.Title(), c.title);
    }
  });
}

TEST(ShellScenario, NewPuzzleGraysTheMainOptions) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = {PuzzleList, SolutionList};
    Scenario s(options);
    s.Start();
    // A leftover name is planted so that the check for an empty one below proves that starting a
    // new puzzle clears it.
    s.OnProgramThread([] { std::strcpy(szFileName, "old.txt"); });
    s.Key('M', false, false, true);
    s.Key('N');
    s.OnProgramThread([] {
      EXPECT_EQ(TASK, TaskNewPuzzle);
      EXPECT_EQ(szFileName[0], '\0');
    });
    // Both list files exist in this scenario, so all of these commands were enabled at the start
    // and finding them grayed shows a real change.
    for (UINT id : {CmdNewPuzzle, CmdEditPuzzle, CmdDeletePuzzle, CmdSolvePuzzle, CmdDeleteSolution,
                    CmdPrint}) {
      SCOPED_TRACE(id);
      EXPECT_FALSE(s.MenuEnabled(id));
    }
    EXPECT_TRUE(s.MenuEnabled(CmdExit));
    EXPECT_TRUE(s.MenuEnabled(CmdProgramFiles));
  });
}

TEST(ShellScenario, QuitLeavesTheChooserForTheWelcomeState) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = {PuzzleList};
    Scenario s(options);
    s.Start();
    s.Key('M', false, false, true);
    s.Key('E');
    s.OnProgramThread([] {
      EXPECT_EQ(TASK, TaskEditPuzzle);
      // What the chooser grays, QUIT must give back.
      EnableMenuItem(GetMenu(Mainwnd), CmdEditPuzzle, MF_BYCOMMAND | MF_GRAYED);
      EnableMenuItem(GetMenu(Mainwnd), CmdNewPuzzle, MF_BYCOMMAND | MF_GRAYED);
      SetWindowText(Mainwnd, "chooser");
      // Posting returns at once and leaves QUIT to the program's message loop. Its effects are
      // therefore looked at in a separate call and not in this one.
      PostMessage(Mainwnd, WM_COMMAND, IdEditQuit, 0);
    });
    s.OnProgramThread([] {
      // QUIT takes away the chooser's windows but leaves TASK as it was, unlike cancelling a
      // puzzle, which sets it back to TaskNone.
      EXPECT_EQ(TASK, TaskEditPuzzle);
      for (int slot = 1; slot <= 3; slot++) EXPECT_EQ(child[slot], 0);
    });
    EXPECT_EQ(WelcomePanels(s).size(), 1u);
    EXPECT_TRUE(s.MenuEnabled(CmdEditPuzzle));
    EXPECT_TRUE(s.MenuEnabled(CmdNewPuzzle));
    // QUIT keeps the title it found.
    EXPECT_EQ(s.Title(), "chooser");
  });
}

TEST(ShellScenario, CancelThisPuzzleDropsItForTheWelcomeState) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = {PuzzleList};
    Scenario s(options);
    s.Start();
    RECT grid;
    s.OnProgramThread([&] {
      DestroyChild(0);
      TASK = TaskEditPuzzle;
      std::strcpy(szFileName, "tiny.txt");
      NumSqs = 15;
      SetPzlCoor(Mainwnd);
      CalcNumbers();
      SquaresAreNumbered = 1;
      displaybox = 1;
      changes = 2;
      // Any row other than -1 will do here: the reset to -1 can be seen only if the value was
      // different before. The other globals are given non-zero values for the same reason.
      OldRow = 3;
      PutUpTaskSign(Mainwnd);
      // Whatever a task enabled, the welcome state grays again.
      for (UINT id : AllMenuCommands()) EnableMenuItem(GetMenu(Mainwnd), id, MF_BYCOMMAND);
      // The one command grayed while the rest are enabled. The welcome state must turn it on again
      // as well as turn others off, so the menu check covers both directions.
      EnableMenuItem(GetMenu(Mainwnd), CmdEditPuzzle, MF_BYCOMMAND | MF_GRAYED);
      InvalidateRect(Mainwnd, nullptr, TRUE);
    });
    // InvalidateRect merely marks the window for painting, so the rectangle and the pixels are
    // read in later steps, after this call has returned.
    s.OnProgramThread([&] { grid = PuzzleRect; });
    POINT origin = ClientOrigin(s);
    uint32_t windowColour = 0, textColour = 0;
    s.OnProgramThread([&] {
      windowColour = PixelOf(GetSysColor(COLOR_WINDOW));
      textColour = PixelOf(GetSysColor(COLOR_WINDOWTEXT));
    });
    // The rectangle is in client coordinates and the pixels are read from the screen, so the
    // client origin is added. With origin (10, 60) and a grid at left 100, top 80, the point is
    // (110, 180), on the grid's left edge 40 pixels down.
    const int lineX = origin.x + grid.left, lineY = origin.y + grid.top + 40;
    ASSERT_EQ(s.Title(), "EDITING:  tiny.txt");
    // Proves that the chosen point lies on a drawn line. Without this, the check for the window
    // colour after the cancel would pass even if no grid had ever been painted.
    ASSERT_EQ(s.Pixel(lineX, lineY), textColour);

    // Alt+C opens Current Options and L is the mnemonic of "Cance&l This Puzzle". Changing either
    // ampersand in the menu breaks this path.
    s.Key('C', false, false, true);
    s.Key('L');

    s.OnProgramThread([] {
      EXPECT_EQ(TASK, TaskNone);
      EXPECT_EQ(NumSqs, 0);
      EXPECT_EQ(AnswerPtr, nullptr);
      EXPECT_EQ(AcrossList, nullptr);
      EXPECT_EQ(DownList, nullptr);
      EXPECT_EQ(NumLocSize, 0);
      EXPECT_EQ(changes, 0);
      EXPECT_EQ(displaybox, 0);
      EXPECT_EQ(SquaresAreNumbered, 0);
      EXPECT_EQ(puzzledisplayed, 0);
      EXPECT_EQ(OldRow, -1);
    });
    EXPECT_EQ(s.Title(), "Tessary, V2.0");
    EXPECT_EQ(WelcomePanels(s).size(), 1u);
    // The same commands as at a start with a puzzle list alone. CmdDeleteSolution is left out
    // because this scenario has no solution list.
    const std::set<UINT> welcome = {CmdExit,         CmdProgramFiles, CmdNewPuzzle, CmdEditPuzzle,
                                    CmdDeletePuzzle, CmdSolvePuzzle,  CmdPrint};
    for (UINT id : AllMenuCommands()) {
      SCOPED_TRACE(id);
      EXPECT_EQ(s.MenuEnabled(id), welcome.count(id) == 1);
    }
    // The same point as before must now show the background, so the grid has been erased from the
    // screen and not just from the program's state.
    EXPECT_EQ(s.Pixel(lineX, lineY), windowColour);
    EXPECT_FALSE(s.Exited());
  });
}

}  // namespace
