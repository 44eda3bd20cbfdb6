// Stored files as a user meets them when something is odd: puzzles with
// unusual fonts or bytes that must still open, a read-only file, a full
// folder or a file size limit that must not lose a save, Exit after a
// failed save, and a data folder that cannot be made.
#include "tests/scenario/store_faults.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"

namespace {

using namespace construction_scenario;
using namespace std::string_literals;
using store_faults::Fault;
using store_faults::Faults;
using store_faults::TemporaryFilesIn;

// The literal holds the top three rows of eight squares, 24 characters. The resize adds 40 more
// '$', the mark of a blackened square, so that the grid has the 64 squares of size 8.
std::string KeyGrid() {
  std::string grid = "CAT$$$$$ARE$$$$$TEN$$$$$";
  grid.resize(64, '$');
  return grid;
}

// Pads a name with NULs to one fixed-size record of a name list, so records can simply be joined.
// The name must not be longer than NameFieldSize: the unsigned difference would wrap round to a
// huge count and the string constructor would throw.
std::string Record(const std::string& name) {
  return name + std::string(static_cast<size_t>(NameFieldSize) - name.size(), '\0');
}

// Encodes the same puzzle at each call, so the tests use it both as the stored file and as the
// bytes expected after a failed save. The result is checked with EXPECT because ASSERT cannot be
// used in a function that returns a value.
std::string SquareFile() {
  PuzzleContent content;
  content.size = 8;
  content.grid = KeyGrid();
  content.clues = {"Purring pet",   "Exist",      "Two fives",
                   "Lion's cousin", "Is, plural", "Perfect score"};
  content.heading1 = "Word Square";
  content.heading2 = " ";
  content.justify1 = 1;
  std::string bytes;
  EXPECT_EQ(EncodePuzzleFile(content, &bytes), FormatError::None);
  return bytes;
}

// strcpy checks no length, so each face name must fit its faceName field with the closing NUL. The
// longest one passed here has 31 characters.
std::string FontBlockOf(const char* clueFace, const char* headingFace) {
  FontBlock fonts;
  std::strcpy(fonts.clue.faceName, clueFace);
  std::strcpy(fonts.heading.faceName, headingFace);
  fonts.clue.pitchAndFamily = fonts.heading.pitchAndFamily = 34;
  fonts.clueWeight = 400;
  fonts.headingWeight = 700;
  std::string block;
  EXPECT_EQ(EncodeFontBlock(fonts, &block), FormatError::None);
  return block;
}

// The word square with `block` put in front of its last two bytes.
std::string PrintedSquare(const std::string& block) {
  std::string bytes = SquareFile();
  bytes.insert(bytes.size() - 2, block);
  return bytes;
}

// The command is posted, not sent, so this step does not wait inside the program's handler while
// that opens a chooser or a message box.
void Command(Scenario& s, int id) {
  s.OnProgramThread([id] { PostMessage(Mainwnd, WM_COMMAND, static_cast<WPARAM>(id), 0); });
}

// Presses OKAY without moving the selection, so the first row of the sorted chooser is opened. The
// button is looked up after the command because it belongs to the chooser that the command puts
// up.
void OpenFirst(Scenario& s, int menuCommand, int okayId) {
  Command(s, menuCommand);
  s.ClickWindow(Control(s, okayId));
}

// Also closes the box, so that the keys that follow reach the program again. A failed ASSERT here
// leaves only this helper; the calling test goes on with its next step.
void ExpectMessage(Scenario& s, const std::string& caption, const std::string& text) {
  ASSERT_TRUE(s.MessageBoxShown());
  EXPECT_EQ(s.MessageBoxCaption(), caption);
  EXPECT_EQ(s.MessageBoxText(), text);
  s.PressMessageBoxButton("OK");
}

// The fixed text, and the system's reason on a line of its own.
std::string NotWritten(const std::string& directory, const std::string& name, int error) {
  // The program's message shows the folder without its leading slash, as in "tmp/x" for "/tmp/x",
  // so the first character is dropped. The directory must not be empty, or substr throws.
  return "SavePuzzle " + directory.substr(1) + " ... " + name + " NOT open" +
         store_faults::ReasonLine(error);
}

// Square {0, 0} is the first cell of the grid, so the letter typed here is what the tests look for
// in Cells(s)[0] and, once saved, in byte 2 of the file.
void TypeInFirstSquare(Scenario& s, const std::string& letter) {
  const Grid g = ReadGrid(s);
  ClickSquare(s, g, {0, 0});
  s.Type(letter);
}

TEST(StoreFaultsScenario, PuzzlesWhoseGridAndCluesCanBeReadOpenForEditingAndSolving) {
  std::string oddLetters = SquareFile();
  // These bytes are changed after encoding and counted from the end of the file, where their
  // places do not depend on the lengths of the clues and headings before them.
  const size_t tail = oddLetters.size();
  oddLetters[tail - 4] = 'X';  // justification letters other than L, C, R
  oddLetters[tail - 3] = 'r';
  oddLetters[tail - 1] = 'Z';  // a box byte outside A..I
  std::string wideHeading = SquareFile();
  // Offset 154 holds only for these six clues: the first clue's length field is at 69, the texts
  // have 61 characters and each record takes 4 bytes more, 69 + 61 + 24 = 154. The s suffix keeps
  // the NUL in the replacement; without it two bytes would replace three and shift the rest of the
  // file.
  wideHeading.replace(154, 3, "71\0"s);  // a heading longer than any the program writes
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"clue font GOLF, heading font Times New Roman",
       PrintedSquare(FontBlockOf("GOLF", "Times New Roman"))},
      {"a font block of 90 bytes",
       PrintedSquare(FontBlockOf("Nimbus Sans Narrow Bold Oblique", "Liberation Serif Italic LF"))},
      {"odd justification and box bytes", oddLetters},
      {"a heading that cannot be read", wideHeading},
  };
  for (const Case& c : cases) {
    for (const int mode : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (mode == 0 ? ", editing" : ", solving"));
      RunScenario([&] {
        ScenarioOptions options;
        options.files = {{"puzzlist.txt", Record("SQUARE.TXT")}, {"SQUARE.TXT", c.bytes}};
        Scenario s(options);
        s.Start();
        if (mode == 0)
          OpenFirst(s, CmdEditPuzzle, IdEditOkay);
        else
          OpenFirst(s, CmdSolvePuzzle, IdSolveOkay);
        EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
        EXPECT_NE(s.Title().find(mode == 0 ? "EDITING" : "SOLVING"), std::string::npos)
            << s.Title();
        EXPECT_EQ(Cells(s).size(), 64u);
        EXPECT_EQ(ListRows(s, Control(s, IdClueList))[1], "    1. Purring pet");
        // Leaves only this scenario, not the loop. The steps below save the puzzle, which is done
        // when editing.
        if (mode == 1) return;
        // Saving an edit keeps the fonts the puzzle was printed with.
        TypeInFirstSquare(s, "B");
        s.Key('C', false, false, true);
        s.Key('S');
        EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
        const std::string saved = s.ReadFile("SQUARE.TXT");
        size_t start = 0, length = 0;
        size_t oldStart = 0, oldLength = 0;
        // The block is located in both files and compared by content, since a save may write the
        // headings before it with other lengths. Where the opened file has no font block there is
        // nothing to compare.
        if (LocateFontBlock(c.bytes, &oldStart, &oldLength)) {
          ASSERT_TRUE(LocateFontBlock(saved, &start, &length));
          EXPECT_EQ(saved.substr(start, length), c.bytes.substr(oldStart, oldLength));
        }
        // Two digits of grid size come first in the file, so byte 2 is the top left square.
        EXPECT_EQ(saved[2], 'B');
      });
    }
  }
}

TEST(StoreFaultsScenario, TheSolveListOffersTheCompletePuzzlesThatOpen) {
  RunScenario([] {
    std::string wideHeading = SquareFile();
    wideHeading.replace(154, 3, "71\0"s);
    std::string damagedClue = SquareFile();
    damagedClue.replace(69, 3, "99\0"s);  // a clue longer than its buffer
    ScenarioOptions options;
    // The damaged puzzle comes first by name, so if the list offered it, OKAY would open it
    // instead of ODD.TXT and the title check would fail too.
    options.files = {{"puzzlist.txt", Record("DAMAGED.TXT") + Record("ODD.TXT")},
                     {"DAMAGED.TXT", damagedClue},
                     {"ODD.TXT", wideHeading}};
    Scenario s(options);
    s.Start();
    Command(s, CmdSolvePuzzle);
    EXPECT_EQ(ListRows(s, Control(s, IdSolveList)), std::vector<std::string>{"ODD.TXT"});
    s.ClickWindow(Control(s, IdSolveOkay));
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_NE(s.Title().find("ODD.TXT"), std::string::npos) << s.Title();
  });
}

TEST(StoreFaultsScenario, AFullFolderFailsTheSaveAndKeepsTheFileAndTheEdits) {
  RunScenario([] {
    Scenario s;
    std::string why;
    // Without mounts (no privilege), the file size limit above stands in
    // for a full disk on the same write path.
    if (!store_faults::MountSmallFolder(s.DataDir(), &why)) {
      std::fprintf(stderr, "no full folder can be made here (%s); not tested\n", why.c_str());
      return;
    }
    // The files are written here and not through ScenarioOptions, because the mount hides whatever
    // the folder held before. They must be in place before Start and before the folder is filled.
    for (const auto& [name, bytes] :
         {std::pair{"puzzlist.txt"s, Record("SQUARE.TXT")}, {"SQUARE.TXT"s, SquareFile()}}) {
      std::FILE* file = std::fopen((s.DataDir() + "/" + name).c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
    }
    s.Start();
    OpenFirst(s, CmdEditPuzzle, IdEditOkay);
    TypeInFirstSquare(s, "B");
    // Filled only after the puzzle is open and edited, so that the save is the step that meets the
    // full disk.
    store_faults::FillFolder(s.DataDir());
    s.Key('C', false, false, true);
    s.Key('S');
    ExpectMessage(s, "DEBUG", NotWritten(s.DataDir(), "SQUARE.TXT", ENOSPC));
    EXPECT_EQ(s.ReadFile("SQUARE.TXT"), SquareFile());
    // A save that gives up must also remove what it had begun to write; a file with ".tmp" in its
    // name would show that it did not.
    EXPECT_TRUE(TemporaryFilesIn(s.DataDir()).empty());
    // The edits still count as unsaved, so closing the program would still ask about them.
    EXPECT_GT(Changes(s), 0);
    EXPECT_EQ(Cells(s)[0], 'B');

    // Room made, the same save goes through.
    ASSERT_EQ(unlink((s.DataDir() + "/filler").c_str()), 0);
    s.Key('C', false, false, true);
    s.Key('S');
    EXPECT_FALSE(s.MessageBoxShown());
    EXPECT_EQ(s.ReadFile("SQUARE.TXT")[2], 'B');
    EXPECT_EQ(Changes(s), 0);
  });
}

TEST(StoreFaultsScenario, ExitAfterAFailedSaveStaysOpenWithTheEdits) {
  // Each fault gets a scenario of its own, so a size limit set for one cannot reach the next.
  for (const Fault& fault : Faults) {
    SCOPED_TRACE(fault.what);
    RunScenario([&fault] {
      ScenarioOptions options;
      options.files = {{"puzzlist.txt", Record("SQUARE.TXT")}, {"SQUARE.TXT", SquareFile()}};
      Scenario s(options);
      s.Start();
      OpenFirst(s, CmdEditPuzzle, IdEditOkay);
      TypeInFirstSquare(s, "B");
      const std::string path = s.DataDir() + "/SQUARE.TXT";
      // Made after opening and typing, so that only the save from Exit meets it.
      fault.make(path);
      s.Key(VK_F4, false, false, true);
      ASSERT_TRUE(s.MessageBoxShown());
      EXPECT_EQ(s.MessageBoxText(), "Save Puzzle before Closing?");
      s.PressMessageBoxButton("&Yes");
      ExpectMessage(s, "DEBUG", NotWritten(s.DataDir(), "SQUARE.TXT", fault.error));
      EXPECT_FALSE(s.Exited());
      EXPECT_EQ(Cells(s)[0], 'B');
      EXPECT_GT(Changes(s), 0);
      // The file can be read back while the fault lasts: mode 0444 still allows reading, and a
      // file size limit concerns writing only.
      EXPECT_EQ(s.ReadFile("SQUARE.TXT"), SquareFile());

      // Once the disk takes the file, Exit saves and ends.
      fault.undo(path);
      // The question comes again because the failed save left the edits counted as changes.
      s.Key(VK_F4, false, false, true);
      s.PressMessageBoxButton("&Yes");
      EXPECT_TRUE(s.Exited());
      EXPECT_EQ(s.ReadFile("SQUARE.TXT")[2], 'B');
    });
  }
}

TEST(StoreFaultsScenario, ADataFolderThatCannotBeMadeIsToldAndNoMessageNamesIt) {
  RunScenario([] {
    Scenario s;
    // A plain file stands where the data folder should be.
    const std::string parent = s.DataDir().substr(0, s.DataDir().rfind('/'));
    std::FILE* plain = std::fopen(s.DataDir().c_str(), "wb");
    ASSERT_NE(plain, nullptr);
    std::fclose(plain);
    const std::string elsewhere = parent + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
    // The program falls back to its working directory, so this must come before Start. A folder
    // apart from the data folder's parent shows which of them was used.
    ASSERT_EQ(chdir(elsewhere.c_str()), 0);
    s.Start();
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "Data Folder");
    const std::string text = s.MessageBoxText();
    // Position 0 means that the text begins with these words. The system's reason follows them and
    // is left unchecked.
    EXPECT_EQ(text.find("The data folder " + s.DataDir() + " cannot be made: "), 0u) << text;
    EXPECT_NE(text.find("Puzzles and solutions are read and saved in " + elsewhere + " instead."),
              std::string::npos)
        << text;
    s.PressMessageBoxButton("OK");

    // Everything outside the 3 by 3 corner at the top left is blackened, 64 - 9 = 55 squares.
    std::vector<Square> blackened;
    for (int r = 0; r < 8; r++)
      for (int c = 0; c < 8; c++)
        if (r >= 3 || c >= 3) blackened.push_back({r, c});
    BuildPuzzle(s, 8, blackened);
    s.Key('C', false, false, true);
    s.Key('S');
    // The name is typed without an extension; the program adds ".txt", as the expected message and
    // file show.
    s.Type("SQUARE");
    s.Key(VK_RETURN);
    ExpectMessage(s, "SAVE/SAVEAS",
                  "Puzzle SQUARE.txt has been saved in file " + elsewhere + "/SQUARE.txt");
    EXPECT_TRUE(std::filesystem::exists(elsewhere + "/SQUARE.txt"));
  });
}

// Gives the same pattern as the '$' squares of KeyGrid.
std::vector<Square> WordSquareBlackened() {
  std::vector<Square> blackened;
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 8; c++)
      if (r >= 3 || c >= 3) blackened.push_back({r, c});
  return blackened;
}

// Leaves the message box that answers the save on the screen: the caller must check it and close
// it.
void SaveNewPuzzle(Scenario& s, const std::string& name) {
  BuildPuzzle(s, 8, WordSquareBlackened());
  s.Key('C', false, false, true);
  s.Key('S');
  s.Type(name);
  s.Key(VK_RETURN);
}

// Folders are passed over, so a tree of empty folders gives an empty result. The folder must
// exist, as this form of the iterator throws when it cannot open it.
std::vector<std::string> FilesUnder(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (!entry.is_directory()) found.push_back(entry.path().string());
  return found;
}

TEST(StoreFaultsScenario, ADataFolderPathTooLongIsToldAndNoFileGoesAnywhere) {
  RunScenario([] {
    Scenario s;
    const std::string root = s.DataDir().substr(0, s.DataDir().rfind("/data/"));
    // XDG_DATA_HOME of 300 characters, in folders that exist.
    std::string dataHome = root + "/long";
    while (dataHome.size() < 300) dataHome += "/" + std::string(40, 'd');
    // The loop adds 41 characters at a time and may overshoot. From 30 characters it reaches 317,
    // cut here to 300. From 12 it passes 299 and stops at 340, and the cut then ends in a slash,
    // which the next line drops, leaving 299. Either way the path is over the limit of 259.
    dataHome.resize(300);
    while (dataHome.back() == '/') dataHome.pop_back();
    // With the folders in place, the length of the path is the only reason left to refuse it.
    std::filesystem::create_directories(dataHome);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    const std::string elsewhere = root + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
    ASSERT_EQ(chdir(elsewhere.c_str()), 0);
    s.Start();
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "Data Folder");
    const std::string path = dataHome + "/tessary";
    // A long path is shown by its first 38 and last 39 characters with three dots between, 80 in
    // all.
    const std::string shown = path.substr(0, 38) + "..." + path.substr(path.size() - 39);
    EXPECT_EQ(s.MessageBoxText(),
              "The data folder " + shown + ", named by XDG_DATA_HOME, cannot be used: its path " +
                  "is too long (" + std::to_string(path.size()) +
                  " characters, at most 259). No puzzle or solution is read or saved until "
                  "XDG_DATA_HOME names a folder with a shorter path.");
    s.PressMessageBoxButton("OK");

    SaveNewPuzzle(s, "SQUARE");
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "DEBUG");
    // The message names the working directory, yet the loop below expects no file there either.
    EXPECT_EQ(s.MessageBoxText(),
              "SavePuzzle " + elsewhere.substr(1) +
                  " ... SQUARE.txt NOT open\nNo data folder is in use: its path is too long.");
    s.PressMessageBoxButton("OK");
    EXPECT_GT(Changes(s), 0);
    for (const std::string& dir : {elsewhere, root + "/long", root + "/data"})
      EXPECT_EQ(FilesUnder(dir), std::vector<std::string>()) << dir;
  });
}

TEST(StoreFaultsScenario, AFolderNamedInUtf8IsShownInTheProgramsCharacterSet) {
  RunScenario([] {
    Scenario s;
    const std::string root = s.DataDir().substr(0, s.DataDir().rfind("/data/"));
    // "Données d'été" in UTF-8; Greek has no Windows-1252 letters.
    const std::string dataHome = root + "/Donn\xc3\xa9" + "es d'\xc3\xa9t\xc3\xa9/\xce\xb1";
    // The test does not create this folder; the program has to make it, parents included, from the
    // UTF-8 name.
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    s.Start();
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    SaveNewPuzzle(s, "SQUARE");
    // Each two-byte letter of the UTF-8 name becomes the single byte E9, and the two bytes of the
    // Greek letter become one question mark. The literal is split after \xe9 because the next
    // letter, e, would be read as another hex digit.
    const std::string shown = root + "/Donn\xe9" + "es d'\xe9t\xe9/?/tessary";
    ExpectMessage(s, "SAVE/SAVEAS",
                  "Puzzle SQUARE.txt has been saved in file " + shown + "/SQUARE.txt");
    // On disk the folder keeps its UTF-8 bytes; only the text shown to the user is converted.
    EXPECT_TRUE(std::filesystem::exists(dataHome + "/tessary/SQUARE.txt"));
  });
}

}  // namespace
