// The Fill menu across the program's phases, and the Word Lists dialog:
// the choice kept in the profile, bad input told, lists that cannot be read.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/autofill.h"
#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/fill_scenario.h"

namespace {

using namespace fill_scenario;

// Each test builds its own Scenario, steers it with posted commands, clicks and keys, and compares
// what windows, menus and the profile then hold. Options such as the files, profile text and
// screen size are set before the Scenario is made from them. Helpers read and write controls
// through OnProgramThread, and their lambdas fill locals by reference, so they count on that call
// finishing before it returns. A message that comes up is closed before the test goes on to the
// dialog. PhaseCase pairs the steps that reach one phase with the menu state expected there.
struct PhaseCase {
  const char* phase;
  std::function<void(Scenario&)> reach;
  bool fillItems;         // Fill the Grid and Suggest Words
  // Rows that leave this value out get true; only the solve chooser and the solving row pass
  // false, so a new row states it only when Word Lists should be gray.
  bool wordLists = true;  // Word Lists, grayed only while solving
};

TEST(FillMenuScenario, FillItemsAreEnabledOnlyWhileAPuzzleIsBuiltOrEdited) {
  const std::vector<PhaseCase> cases = {
      {"welcome", [](Scenario&) {}, false},
      {"size choice", [](Scenario& s) { OpenSizePanel(s); }, false},
      {"blackened squares", [](Scenario& s) { OpenGrid(s, 8); }, false},
      {"new puzzle after ALL DONE", [](Scenario& s) { BuildPuzzle(s, 8, {}); }, true},
      {"new puzzle cancelled",
       [](Scenario& s) {
         // OpenGrid stops while squares are still being blackened, where the shading panel's
         // Cancel exists; BuildPuzzle would go past that point.
         OpenGrid(s, 8);
         s.ClickWindow(Control(s, IdShadingCancel));
       },
       false},
      {"edit chooser", [](Scenario& s) { PostCommand(s, CmdEditPuzzle); }, false},
      {"editing a saved puzzle",
       [](Scenario& s) {
         // The chooser's OK is clicked without picking a name, so this row and the solving rows
         // depend on the one saved puzzle that the loop below puts in the list.
         PostCommand(s, CmdEditPuzzle);
         s.ClickWindow(Control(s, IdEditOkay));
       },
       true},
      {"editing, then closed",
       [](Scenario& s) {
         PostCommand(s, CmdEditPuzzle);
         s.ClickWindow(Control(s, IdEditOkay));
         PostCommand(s, CmdCancelPuzzle);
       },
       false},
      {"solve chooser", [](Scenario& s) { PostCommand(s, CmdSolvePuzzle); }, false, false},
      {"solving",
       [](Scenario& s) {
         PostCommand(s, CmdSolvePuzzle);
         s.ClickWindow(Control(s, IdSolveOkay));
       },
       false, false},
      {"solving, then closed",
       [](Scenario& s) {
         PostCommand(s, CmdSolvePuzzle);
         s.ClickWindow(Control(s, IdSolveOkay));
         PostCommand(s, CmdCancelSolution);
       },
       false},
      {"solve chooser left",
       [](Scenario& s) {
         PostCommand(s, CmdSolvePuzzle);
         s.ClickWindow(Control(s, IdSolveQuit));
       },
       false},
      {"delete chooser", [](Scenario& s) { PostCommand(s, CmdDeletePuzzle); }, false},
      // The layout dialog is modal: the command returns once it is up.
      {"page layout dialog", [](Scenario& s) { PostCommand(s, CmdPrint); }, false},
  };
  // Every row starts a fresh program, so no phase inherits menu state from the row before it, and
  // SCOPED_TRACE names the phase in a failure.
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(c.phase);
    RunScenario([&] {
      ScenarioOptions options;
      // The list file holds a fixed-size name record, padded with NULs by ListRecord, and the name
      // in it must match the key of the puzzle file beside it.
      options.files = {{"puzzlist.txt", ListRecord("SQUARE.TXT")}, {"SQUARE.TXT", SquarePuzzle()}};
      Scenario s(options);
      s.Start();
      c.reach(s);
      // A message here means the steps met trouble on the way, so the menu states below would not
      // belong to the phase named.
      EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      EXPECT_EQ(s.MenuEnabled(CmdFillGrid), c.fillItems);
      EXPECT_EQ(s.MenuEnabled(CmdSuggestWords), c.fillItems);
      EXPECT_FALSE(s.MenuEnabled(CmdUndoFill)) << "no fill has been made";
      EXPECT_EQ(s.MenuEnabled(CmdWordLists), c.wordLists);
    });
  }
}

// Finds the dialog by class and caption, and returns 0 when none is open, which the tests also use
// to check that it has closed. The program's messages carry the same caption, so call this only
// after a message has been closed.
HWND ListsDialog(Scenario& s) {
  for (HWND dlg : s.WindowsOfClass("#32770"))
    if (s.Text(dlg) == "Word Lists") return dlg;
  return 0;
}

// Replaces the whole text of the control without sending keystrokes; an empty string clears the
// field.
void SetField(Scenario& s, HWND dlg, int id, const std::string& text) {
  s.OnProgramThread([&] { SetDlgItemText(dlg, id, text.c_str()); });
}

// Only BST_CHECKED counts, so an unchecked or indeterminate box gives false.
bool Checked(Scenario& s, HWND dlg, int id) {
  bool checked = false;
  s.OnProgramThread([&] { checked = IsDlgButtonChecked(dlg, id) == BST_CHECKED; });
  return checked;
}

// The default "(none)" tells a key that was never written from one written as empty. A value
// longer than 1023 characters would come back cut.
std::string Profile(Scenario& s, const char* key) {
  char value[1024] = "";
  s.OnProgramThread([&] { GetProfileString("Tessary", key, "(none)", value, sizeof value); });
  return value;
}

// Compares the whole text, then presses OK so that the dialog beneath can be used again. A failed
// ASSERT leaves only this helper, not the calling test.
void ExpectMessage(Scenario& s, const std::string& text) {
  ASSERT_TRUE(s.MessageBoxShown());
  EXPECT_EQ(s.MessageBoxCaption(), "Word Lists");
  EXPECT_EQ(s.MessageBoxText(), text);
  s.PressMessageBoxButton("OK");
}

// One long session in which each stage starts from what the last one left: the default list on,
// one file added, bad input refused, the file removed, then added again by OK. Moving a stage
// changes what the later ones find.
TEST(FillMenuScenario, WordListsShowsTheDefaultsAndKeepsTheChoiceInTheProfile) {
  RunScenario([] {
    ListFolder lists;
    const std::string mine = lists.Write("mine.txt", {"ALPHA;80", "BRAVO", "charlie's", "12345"});
    Scenario s;
    s.Start();
    FillMenu(s, 'W');
    HWND dlg = ListsDialog(s);
    ASSERT_NE(dlg, 0) << "no Word Lists dialog";
    // The defaults of a first run.
    EXPECT_TRUE(Checked(s, dlg, IdListsDefault));
    EXPECT_TRUE(ListRows(s, Item(s, dlg, IdListsFiles)).empty());
    // Compared with the constant, so a changed default score needs no edit here, while the 30
    // seconds below is a literal that would.
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsScore)), std::to_string(fill::DefaultMinScore));
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsSeconds)), "30");

    // A file added: one line of four is no word, and that is said.
    SetField(s, dlg, IdListsPath, mine);
    s.ClickWindow(Item(s, dlg, IdListsAdd));
    ExpectMessage(s, mine +
                         ": 3 words taken; 1 line left out: 1 not a word of 3 to 21 letters "
                         "(line 4: 12345).");
    EXPECT_EQ(ListRows(s, Item(s, dlg, IdListsFiles)), std::vector<std::string>{mine});
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsPath)), "");

    // A file that cannot be read is named with the reason, and not added.
    const std::string missing = mine + ".gone";
    SetField(s, dlg, IdListsPath, missing);
    s.ClickWindow(Item(s, dlg, IdListsAdd));
    ASSERT_TRUE(s.MessageBoxShown());
    const std::string told = s.MessageBoxText();
    // rfind from position 0 can match only at the start, so this is a prefix test. The reason
    // after the colon is not fixed; the size check below only requires that there is one.
    EXPECT_EQ(told.rfind("The word list " + missing + " cannot be read: ", 0), 0u) << told;
    EXPECT_GT(told.size(), ("The word list " + missing + " cannot be read: ").size()) << told;
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(ListRows(s, Item(s, dlg, IdListsFiles)), std::vector<std::string>{mine});
    SetField(s, dlg, IdListsPath, "");

    // Numbers out of range are told, and the dialog stays.
    struct Bad {
      // The control to spoil, the text put in it and the message expected.
      int field;
      const char* text;
      const char* message;
    };
    const char* const scoreMessage = "The lowest score used must be a whole number from 0 to 100.";
    const char* const limitMessage =
        "The time limit must be a whole number of seconds from 1 to 3600.";
    // The values sit just outside each range (-1 and 101 for 0 to 100, 0 and 3601 for 1 to 3600)
    // or are no whole number at all.
    for (const Bad& bad : std::vector<Bad>{{IdListsScore, "101", scoreMessage},
                                           {IdListsScore, "-1", scoreMessage},
                                           {IdListsScore, "ten", scoreMessage},
                                           {IdListsScore, "", scoreMessage},
                                           {IdListsSeconds, "0", limitMessage},
                                           {IdListsSeconds, "3601", limitMessage},
                                           {IdListsSeconds, "2.5", limitMessage}}) {
      SCOPED_TRACE(bad.text);
      // Both fields get valid values before one is spoiled, so a round has a single error. Without
      // this, the empty score of the fourth round would still be there when the seconds are
      // tested.
      SetField(s, dlg, IdListsScore, "60");
      SetField(s, dlg, IdListsSeconds, "45");
      SetField(s, dlg, bad.field, bad.text);
      s.ClickWindow(Item(s, dlg, IDOK));
      ExpectMessage(s, bad.message);
      // The same handle shows that the dialog stayed open, not that it was closed and another
      // opened.
      EXPECT_EQ(ListsDialog(s), dlg);
    }

    // No list at all would be active.
    SetField(s, dlg, IdListsScore, "60");
    // The last round left "2.5" here, and OK would complain of the time limit instead of the
    // missing lists.
    SetField(s, dlg, IdListsSeconds, "45");
    // A click toggles the box, which has been on since the first run, so this turns the default
    // list off.
    s.ClickWindow(Item(s, dlg, IdListsDefault));
    // The row is selected first because Remove has to know which file to take out; row 0 is the
    // only one.
    s.OnProgramThread([&] { SendDlgItemMessage(dlg, IdListsFiles, LB_SETCURSEL, 0, 0); });
    s.ClickWindow(Item(s, dlg, IdListsRemove));
    EXPECT_TRUE(ListRows(s, Item(s, dlg, IdListsFiles)).empty());
    s.ClickWindow(Item(s, dlg, IDOK));
    ExpectMessage(s,
                  "No word list would be active: turn on the default list or add a list file "
                  "of your own.");

    // Typed but not added: OK adds it. The choice goes into the profile.
    SetField(s, dlg, IdListsPath, mine);
    // OK takes up a path still in the field, with the same report as Add, and then closes the
    // dialog. That is why the path of the missing file was cleared before the earlier OK clicks.
    s.ClickWindow(Item(s, dlg, IDOK));
    ExpectMessage(s, mine +
                         ": 3 words taken; 1 line left out: 1 not a word of 3 to 21 letters "
                         "(line 4: 12345).");
    EXPECT_EQ(ListsDialog(s), 0);
    EXPECT_EQ(Profile(s, "DefaultList"), "0");
    EXPECT_EQ(Profile(s, "LowestScore"), "60");
    EXPECT_EQ(Profile(s, "FillSeconds"), "45");
    // The files are stored as a count and keys numbered from 1, the same layout that ListsIni
    // writes.
    EXPECT_EQ(Profile(s, "WordFiles"), "1");
    EXPECT_EQ(Profile(s, "WordFile1"), mine);

    // Opened again, it shows the choice; Cancel keeps it.
    FillMenu(s, 'W');
    dlg = ListsDialog(s);
    ASSERT_NE(dlg, 0);
    EXPECT_FALSE(Checked(s, dlg, IdListsDefault));
    EXPECT_EQ(ListRows(s, Item(s, dlg, IdListsFiles)), std::vector<std::string>{mine});
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsScore)), "60");
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsSeconds)), "45");
    // Turns the default list on again without saving, so the "0" read from the profile after
    // Escape shows that the change was dropped.
    s.ClickWindow(Item(s, dlg, IdListsDefault));
    s.Key(VK_ESCAPE);
    EXPECT_EQ(ListsDialog(s), 0);
    EXPECT_EQ(Profile(s, "DefaultList"), "0");
  });
}

TEST(FillMenuScenario, AChosenListThatIsGoneIsNamedAndTheOthersAreUsed) {
  RunScenario([] {
    ListFolder lists;
    const std::string kept = lists.Write("kept.txt", EightLetterWords());
    const std::string gone = lists.Write("gone.txt", {"SUBTITLE"});
    // Written and then removed, so the profile names a path in a real folder with no file at its
    // end.
    std::remove(gone.c_str());
    ScenarioOptions options;
    options.winIni = ListsIni({gone, kept});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 8, {});
    TypeAt(s, g, {0, 0}, "s");
    FillMenu(s, 'S');
    ASSERT_TRUE(s.MessageBoxShown());
    const std::string told = s.MessageBoxText();
    EXPECT_EQ(told.rfind("The word list " + gone + " cannot be read: ", 0), 0u) << told;
    EXPECT_NE(told.find("The other lists are used"), std::string::npos) << told;
    s.PressMessageBoxButton("OK");
    // The dialog is looked for only after the message is closed, as the suggestions follow the
    // warning.
    HWND dlg = TopDialog(s);
    ASSERT_NE(dlg, 0);
    // The list that is gone keeps its place in the lists' order.
    EXPECT_EQ(ListRows(s, Item(s, dlg, IdSuggestList)),
              (std::vector<std::string>{"SANDIEST  (90, kept.txt)", "SALTIEST  (70, kept.txt)",
                                        "SARDINES  (70, kept.txt)"}));
    s.Key(VK_ESCAPE);
    // The lists are read once a run: the next suggestion says nothing.
    FillMenu(s, 'S');
    EXPECT_FALSE(s.MessageBoxShown());
    EXPECT_NE(TopDialog(s), 0);
  });
}

}  // namespace

// Every text of a dialog fits its control, every control lies inside the
// dialog, and the dialog inside the screen.
void ExpectDialogFits(Scenario& s, HWND dlg, int width, int height) {
  struct Piece {
    bool checkBox;
    std::string text;
    int textWidth, textHeight;
    RECT client, window;
  };
  std::vector<Piece> pieces;
  RECT dialog = {0, 0, 0, 0};
  s.OnProgramThread([&] {
    GetWindowRect(dlg, &dialog);
    // Walks the direct children of the dialog, edit fields and lists included, not just the
    // labels.
    for (HWND item = GetWindow(dlg, GW_CHILD); item != 0; item = GetWindow(item, GW_HWNDNEXT)) {
      Piece piece;
      // The only check box known here is the default-list one; another dialog's check box would be
      // measured without room for its square until its id is added.
      piece.checkBox = static_cast<int16_t>(GetDlgCtrlID(item)) == IdListsDefault;
      char text[256] = "";
      GetWindowText(item, text, sizeof text);
      // The ampersand marks a mnemonic and is not drawn, so it must not add to the width.
      for (const char* c = text; *c != '\0'; c++)
        if (*c != '&') piece.text += *c;
      const HDC dc = GetDC(item);
      // The text is measured in the control's own font. WM_GETFONT gives 0 for a control using the
      // system font, and the device context then keeps its default.
      const HFONT font = static_cast<HFONT>(SendMessage(item, WM_GETFONT, 0, 0));
      const HGDIOBJ old = font != 0 ? SelectObject(dc, font) : 0;
      const DWORD extent =
          GetTextExtent(dc, piece.text.c_str(), static_cast<int>(piece.text.size()));
      TEXTMETRIC metrics;
      GetTextMetrics(dc, &metrics);
      piece.textWidth = LOWORD(extent);
      piece.textHeight = HIWORD(extent) - metrics.tmInternalLeading;
      // The old font goes back before the device context is released.
      if (old != 0) SelectObject(dc, old);
      ReleaseDC(item, dc);
      GetClientRect(item, &piece.client);
      GetWindowRect(item, &piece.window);
      pieces.push_back(piece);
    }
  });
  EXPECT_GE(dialog.left, 0);
  EXPECT_GE(dialog.top, 0);
  EXPECT_LE(dialog.right, width);
  EXPECT_LE(dialog.bottom, height);
  for (const Piece& piece : pieces) {
    SCOPED_TRACE("\"" + piece.text + "\"");
    EXPECT_GE(piece.window.left, dialog.left);
    EXPECT_GE(piece.window.top, dialog.top);
    EXPECT_LE(piece.window.right, dialog.right);
    EXPECT_LE(piece.window.bottom, dialog.bottom);
    // A control without text, such as an empty field, is checked for its place only.
    if (piece.text.empty()) continue;
    // A check box's square and its gap stand before the text.
    const int before = piece.checkBox ? piece.client.bottom + 4 : 0;
    // The square is taken to be as wide as the control is high. A check box 12 high with text 100
    // wide needs 12 + 4 + 100 + 4 = 120 pixels; other controls need the text and the 4 at the end.
    EXPECT_LE(before + piece.textWidth + 4, piece.client.right);
    EXPECT_LE(piece.textHeight, piece.client.bottom);
  }
}

// Takes the title because two dialogs can be open at once, as Excluded Words over Word Lists
// below.
HWND DialogTitled(Scenario& s, const std::string& title) {
  for (HWND dlg : s.WindowsOfClass("#32770"))
    if (s.Text(dlg) == title) return dlg;
  return 0;
}

TEST(FillMenuScenario, TheNewDialogsAndTheirTextsFitBothScreens) {
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    RunScenario([&] {
      // More 21-letter words than the suggestions show, each letter of the
      // alphabet beginning some: every one fits the top row of an open grid.
      std::mt19937 random(1);
      const std::string letters = "ABCDEFGHIJKLMNOPRSTUW";
      std::vector<std::string> words;
      // 1100 is above the 1000 suggestions shown, and taking the 21 first letters in turn gives
      // each of them 52 or 53 words. The fixed seed makes the same list in every run.
      for (int k = 0; k < 1100; k++) {
        std::string word(1, letters[static_cast<size_t>(k) % letters.size()]);
        while (word.size() < 21) word += letters[random() % letters.size()];
        words.push_back(word);
      }
      ListFolder lists;
      const std::string path = lists.Write("twentyone.txt", words);
      ScenarioOptions options;
      options.width = width;
      options.height = height;
      options.winIni = ListsIni({path});
      Scenario s(options);
      s.Start();
      BuildPuzzle(s, 21, {});

      FillMenu(s, 'W');
      HWND dlg = DialogTitled(s, "Word Lists");
      ASSERT_NE(dlg, 0);
      // The longest number the field accepts, so that the fit is checked with it; Escape later
      // drops it.
      SetField(s, dlg, IdListsSeconds, "3600");
      ExpectDialogFits(s, dlg, width, height);
      ExpectWholeRows(s, Item(s, dlg, IdListsFiles), 3);
      EXPECT_EQ(s.Text(Item(s, dlg, IdListsInfo)), "1100 words, 0 of them under the lowest score.");
      s.ClickWindow(Item(s, dlg, IdListsExclude));
      HWND excluded = DialogTitled(s, "Excluded Words");
      ASSERT_NE(excluded, 0);
      ExpectDialogFits(s, excluded, width, height);
      // The first Escape closes Excluded Words, the second Word Lists beneath it.
      s.Key(VK_ESCAPE);
      s.Key(VK_ESCAPE);

      FillMenu(s, 'S');
      dlg = DialogTitled(s, "Suggest Words");
      ASSERT_NE(dlg, 0);
      // 21 open squares give the longest pattern this grid can show, so the label is measured at
      // its widest.
      EXPECT_EQ(s.Text(Item(s, dlg, IdSuggestEntry)), "1 Across:  " + std::string(21, '?'));
      EXPECT_EQ(s.Text(Item(s, dlg, IdSuggestCount)), "1100 words fit; the best 1000 are shown:");
      ExpectDialogFits(s, dlg, width, height);
      ExpectWholeRows(s, Item(s, dlg, IdSuggestList), 8);
      s.Key(VK_ESCAPE);

      // The progress box with the widest figures it shows.
      HWND box = 0;
      FARPROC proc = NULLPROC;
      // The box is created directly, without a fill, so its figures can be set at will.
      // CreateDialog is modeless and returns at once, and it runs on the program's thread because
      // a window belongs to the thread that makes it.
      s.OnProgramThread([&] {
        proc = MakeDlgProcInstance(FILLBOXPROC, hInstance);
        box = CreateDialog(hInstance, "FillBox", Mainwnd, proc);
        SetDlgItemText(box, IdFillCount, "Entries filled: 294 of 294");
        SetDlgItemText(box, IdFillTime, "Time: 3600 s");
      });
      ASSERT_NE(box, 0);
      EXPECT_EQ(s.Text(box), "Fill the Grid");
      ExpectDialogFits(s, box, width, height);
      s.OnProgramThread([&] {
        // The window goes before its procedure instance is freed, since destroying it still sends
        // messages to that procedure.
        DestroyWindow(box);
        FreeProcInstance(proc);
      });
    });
  }
}
