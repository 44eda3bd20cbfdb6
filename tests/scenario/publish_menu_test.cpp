// The Publish menu: grayed but while a puzzle is built or edited; each item
// writes the open puzzle as it is on screen, unsaved edits included, to the
// file chosen in the save dialog, and leaves the data folder alone. The
// screens it shows are kept in publish-screens/ beside the test, to be
// looked at.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "convert/ipuz.h"
#include "convert/puz.h"
#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"

namespace {

using namespace construction_scenario;

std::string ListRecord(const std::string& name) {
  std::string record = name;
  record.resize(NameFieldSize, '\0');
  return record;
}

// 8 x 8 with the word square CAT / ARE / TEN in its top-left corner, and a
// clue with curly quotes and a dash.
std::string SquarePuzzle() {
  PuzzleContent content;
  content.size = 8;
  content.grid = "CAT$$$$$ARE$$$$$TEN$$$$$";
  content.grid.resize(64, '$');
  content.clues = {"\x93Purring\x94 pet", "Exist",      "Two \x96 fives",
                   "Lion's cousin",       "Is, plural", "Perfect score"};
  content.heading1 = "Word Square";
  content.heading2 = " ";
  content.boxFlag = 'A';
  std::string bytes;
  EXPECT_EQ(EncodePuzzleFile(content, &bytes), FormatError::None);
  return bytes;
}

ScenarioOptions WithSquare(int width = 1024, int height = 768) {
  ScenarioOptions options;
  options.width = width;
  options.height = height;
  options.files = {{"puzzlist.txt", ListRecord("SQUARE.TXT")}, {"SQUARE.TXT", SquarePuzzle()}};
  return options;
}

void PostCommand(Scenario& s, int16_t id) {
  s.OnProgramThread([id] { PostMessage(Mainwnd, WM_COMMAND, static_cast<WPARAM>(id), 0); });
}

void OpenForEditing(Scenario& s) {
  PostCommand(s, CmdEditPuzzle);
  s.ClickWindow(Control(s, IdEditOkay));
}

void PublishMenu(Scenario& s, char item) {
  s.Key('P', false, false, true);
  s.Key(item);
}

std::string Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HWND DialogTitled(Scenario& s, const std::string& caption) {
  for (HWND dlg : s.WindowsOfClass("#32770"))
    if (s.Text(dlg) == caption) return dlg;
  return 0;
}

// Beside the test, taken before the program makes its data folder current.
const std::filesystem::path ScreensFolder = std::filesystem::current_path() / "publish-screens";

void Screen(Scenario& s, const std::string& name) {
  std::filesystem::create_directories(ScreensFolder);
  EXPECT_TRUE(s.SavePng((ScreensFolder / (name + ".png")).string()));
}

const int16_t PublishItems[] = {CmdPublishWebPage, CmdPublishPdf, CmdPublishPuz, CmdPublishIpuz};

struct PhaseCase {
  const char* phase;
  std::function<void(Scenario&)> reach;
  bool enabled;
};

TEST(PublishMenuScenario, ItemsAreEnabledOnlyWhileAPuzzleIsBuiltOrEdited) {
  const std::vector<PhaseCase> cases = {
      {"welcome", [](Scenario&) {}, false},
      {"blackened squares", [](Scenario& s) { OpenGrid(s, 8); }, false},
      {"new puzzle after ALL DONE", [](Scenario& s) { BuildPuzzle(s, 8, {}); }, true},
      {"edit chooser", [](Scenario& s) { PostCommand(s, CmdEditPuzzle); }, false},
      {"editing a saved puzzle", OpenForEditing, true},
      {"editing, then closed",
       [](Scenario& s) {
         OpenForEditing(s);
         PostCommand(s, CmdCancelPuzzle);
       },
       false},
      {"solving",
       [](Scenario& s) {
         PostCommand(s, CmdSolvePuzzle);
         s.ClickWindow(Control(s, IdSolveOkay));
       },
       false},
      {"page layout dialog", [](Scenario& s) { PostCommand(s, CmdPrint); }, false},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(c.phase);
    RunScenario([&] {
      Scenario s(WithSquare());
      s.Start();
      c.reach(s);
      EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      for (int16_t id : PublishItems) EXPECT_EQ(s.MenuEnabled(id), c.enabled) << id;
    });
  }
}

// B over C in the top-left square, not saved: every export has it, and the
// data folder still has C.
TEST(PublishMenuScenario, EachExportWritesThePuzzleAsShownAndNotTheDataFolder) {
  RunScenario([] {
    Scenario s(WithSquare());
    s.Start();
    OpenForEditing(s);
    const Grid g = ReadGrid(s);
    ClickSquare(s, g, {0, 0});
    s.Type("B");
    ASSERT_EQ(Cells(s).substr(0, 3), "BAT");
    ASSERT_GT(Changes(s), 0);
    const std::string saved = s.ReadFile("SQUARE.TXT");

    // .puz: the name offered is the puzzle's, in the home folder.
    PublishMenu(s, 'P');
    HWND dialog = DialogTitled(s, "Save as Across Lite .puz");
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(s.Text(Item(s, dialog, 1152)), "SQUARE.puz");
    s.Key(VK_RETURN);
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "Publish");
    const std::string puzPath = Home() + "/SQUARE.puz";
    EXPECT_EQ(s.MessageBoxText().rfind(
                  "The Across Lite .puz file of SQUARE.TXT was written to\n" + puzPath, 0),
              0u)
        << s.MessageBoxText();
    // The curly quotes and the dash went out plain, and that is said.
    EXPECT_NE(s.MessageBoxText().find("(U+201C) was written as"), std::string::npos);
    s.PressMessageBoxButton("OK");
    convert::Crossword read;
    convert::Losses losses;
    std::string error;
    ASSERT_TRUE(convert::ReadPuz(ReadWhole(puzPath), &read, &losses, &error)) << error;
    EXPECT_EQ(read.puzzle.grid.substr(0, 3), "BAT");
    EXPECT_EQ(read.puzzle.clues[0], "\"Purring\" pet");
    EXPECT_EQ(read.puzzle.clues[2], "Two - fives");

    // ipuz, whose extension has four letters.
    PublishMenu(s, 'I');
    ASSERT_NE(DialogTitled(s, "Save as ipuz"), 0);
    s.Key(VK_RETURN);
    ASSERT_TRUE(s.MessageBoxShown());
    s.PressMessageBoxButton("OK");
    ASSERT_TRUE(convert::ReadIpuz(ReadWhole(Home() + "/SQUARE.ipuz"), &read, &losses, &error))
        << error;
    EXPECT_EQ(read.puzzle.grid.substr(0, 3), "BAT");
    EXPECT_EQ(read.puzzle.clues[0], "\x93Purring\x94 pet");

    // The web page, with its clues as the browser shows them.
    PublishMenu(s, 'W');
    ASSERT_NE(DialogTitled(s, "Save the Web Page"), 0);
    s.Key(VK_RETURN);
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxText().rfind(
                  "The web page of SQUARE.TXT was written to\n" + Home() + "/SQUARE.html", 0),
              0u)
        << s.MessageBoxText();
    s.PressMessageBoxButton("OK");
    const std::string page = ReadWhole(Home() + "/SQUARE.html");
    EXPECT_NE(page.find("<title>Word Square</title>"), std::string::npos);
    EXPECT_NE(page.find("\xE2\x80\x9CPurring\xE2\x80\x9D pet"), std::string::npos);

    EXPECT_EQ(s.ReadFile("SQUARE.TXT"), saved);
    EXPECT_GT(Changes(s), 0) << "an export is no save";
    EXPECT_EQ(s.Title(), "EDITING:  SQUARE.TXT");
  });
}

TEST(PublishMenuScenario, SubmissionPdfAsksForTheByLineAndKeepsIt) {
  RunScenario([] {
    Scenario s(WithSquare());
    s.Start();
    OpenForEditing(s);
    PublishMenu(s, 'S');
    HWND byLine = DialogTitled(s, "Submission PDF");
    ASSERT_NE(byLine, 0);
    EXPECT_EQ(s.Text(Item(s, byLine, IdByLine)), "");
    s.Type("Ann Lee, 12 Main Street, Springfield");
    s.Key(VK_RETURN);
    ASSERT_NE(DialogTitled(s, "Save the Submission PDF"), 0);
    s.Key(VK_RETURN);
    ASSERT_TRUE(s.MessageBoxShown());
    const std::string pdf = Home() + "/SQUARE.pdf";
    EXPECT_EQ(
        s.MessageBoxText().rfind("The submission PDF of SQUARE.TXT was written to\n" + pdf, 0), 0u)
        << s.MessageBoxText();
    s.PressMessageBoxButton("OK");
    const std::string text = Home() + "/square.txt";
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + text + "'").c_str()), 0);
    const std::string shown = ReadWhole(text);
    for (const char* line : {"Ann Lee\n", "12 Main Street\n", "Springfield\n", "Word Square", "CAT",
                             "\xE2\x80\x9CPurring\xE2\x80\x9D pet", "Two \xE2\x80\x93 fives"})
      EXPECT_NE(shown.find(line), std::string::npos) << line;

    // The next time the dialog shows what was typed; Cancel there writes
    // nothing and asks for no file.
    std::filesystem::remove(pdf);
    PublishMenu(s, 'S');
    byLine = DialogTitled(s, "Submission PDF");
    ASSERT_NE(byLine, 0);
    EXPECT_EQ(s.Text(Item(s, byLine, IdByLine)), "Ann Lee, 12 Main Street, Springfield");
    s.Key(VK_ESCAPE);
    EXPECT_EQ(TopDialog(s), 0);
    EXPECT_FALSE(s.MessageBoxShown());
    EXPECT_FALSE(std::filesystem::exists(pdf));
    char kept[256] = "";
    s.OnProgramThread([&] { GetProfileString("Tessary", "ByLine", "", kept, sizeof kept); });
    EXPECT_STREQ(kept, "Ann Lee, 12 Main Street, Springfield");

    // Cancel in the save dialog writes nothing either.
    PublishMenu(s, 'S');
    s.Key(VK_RETURN);
    ASSERT_NE(DialogTitled(s, "Save the Submission PDF"), 0);
    s.Key(VK_ESCAPE);
    EXPECT_EQ(TopDialog(s), 0);
    EXPECT_FALSE(s.MessageBoxShown());
    EXPECT_FALSE(std::filesystem::exists(pdf));
  });
}

// A puzzle with empty squares has no .puz: said, and nothing written.
TEST(PublishMenuScenario, AnExportThatCannotBeMadeIsToldAndWritesNothing) {
  RunScenario([] {
    Scenario s(WithSquare());
    s.Start();
    OpenForEditing(s);
    const Grid g = ReadGrid(s);
    ClickSquare(s, g, {1, 1});
    s.Type(" ");
    ASSERT_EQ(Cells(s)[9], ' ');
    PublishMenu(s, 'P');
    s.Key(VK_RETURN);
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxText().rfind(
                  "The Across Lite .puz file of SQUARE.TXT was not written: the puzzle has empty "
                  "squares",
                  0),
              0u)
        << s.MessageBoxText();
    s.PressMessageBoxButton("OK");
    EXPECT_FALSE(std::filesystem::exists(Home() + "/SQUARE.puz"));
  });
}

// The menu opened, the by-line dialog and the save dialog, at both sizes.
TEST(PublishMenuScenario, ScreensAtBothSizes) {
  for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{640, 480}}) {
    RunScenario([width = width, height = height] {
      Scenario s(WithSquare(width, height));
      s.Start();
      OpenForEditing(s);
      const std::string size = std::to_string(width) + "x" + std::to_string(height);
      s.Key('P', false, false, true);
      Screen(s, "menu-" + size);
      s.Key(VK_ESCAPE);
      s.Key(VK_ESCAPE);
      PublishMenu(s, 'S');
      HWND byLine = DialogTitled(s, "Submission PDF");
      ASSERT_NE(byLine, 0);
      s.Type("Ann Lee, 12 Main Street, Springfield IL 62701, ann@example.com");
      Screen(s, "byline-" + size);
      // Both dialogs stay whole on the screen.
      RECT r = {};
      s.OnProgramThread([&] { GetWindowRect(byLine, &r); });
      EXPECT_LE(r.right, width);
      EXPECT_LE(r.bottom, height);
      s.Key(VK_RETURN);
      HWND save = DialogTitled(s, "Save the Submission PDF");
      ASSERT_NE(save, 0);
      Screen(s, "save-" + size);
      s.OnProgramThread([&] { GetWindowRect(save, &r); });
      EXPECT_LE(r.right, width);
      EXPECT_LE(r.bottom, height);
      s.Key(VK_ESCAPE);
    });
  }
}

}  // namespace
