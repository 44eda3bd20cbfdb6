// tessary-fill given files that are no ordinary files, too long, or grids
// written with characters other than ASCII: refused at once with the reason,
// never waited on or read without end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "files/format.h"
#include "tests/fill/fill_cli.h"
#include "tests/fill/fill_fixtures.h"
#include "tests/win/kernel_tempdir.h"

namespace {

using kernel_test::TempDir;

using Result = fill_test::ToolResult;

// Plants awkward files in temporary folders, runs the tessary-fill tool on them, and compares its
// exit status and messages with the expected ones. SetUp puts a good word list in the working
// folder, so a refusal comes from the file a test adds. Run hands the tool both folders, and
// DataFolder is where the listed puzzles and their list are written. Files have to be in place
// before Run is called.
class FillFiles : public ::testing::Test {
 protected:
  void SetUp() override { work_.write("square.txt", "ace\ngay\none\nago\ncan\neye\n"); }
  Result Run(const std::vector<std::string>& args) const {
    return fill_test::RunFillTool(home_, work_, args);
  }
  std::string DataFolder() const { return home_.file("tessary"); }

  TempDir home_, work_;
};

TEST_F(FillFiles, AGridOrListThatIsNoOrdinaryFileOrTooLongIsRefused) {
  // Nothing opens this pipe for writing, so an ordinary blocking open for reading would hang the
  // test instead of failing it.
  ASSERT_EQ(mkfifo(work_.file("pipe.txt").c_str(), 0600), 0);
  // The link leads to a device that never ends; the message expected below names the link as
  // typed, not its target.
  ASSERT_EQ(symlink("/dev/zero", work_.file("zeros.txt").c_str()), 0);
  // 70000 bytes are 68.4 KB of 1024 bytes, shown as 68 and over the limit of 64.
  work_.write("long.txt", std::string(70000, '.'));
  work_.write("g.txt", "...\n...\n...\n");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--words", "square.txt", "pipe.txt"}, "pipe.txt: it is a named pipe, not an ordinary file"},
      {{"--words", "square.txt", "zeros.txt"}, "zeros.txt: it is a device, not an ordinary file"},
      {{"--words", "square.txt", "/dev/urandom"},
       "/dev/urandom: it is a device, not an ordinary file"},
      {{"--words", "square.txt", "long.txt"},
       "long.txt: it is 68 KB, more than a grid may hold (64 KB)"},
      {{"--words", "pipe.txt", "g.txt"}, "pipe.txt: it is a named pipe, not an ordinary file"},
      {{"--words", "zeros.txt", "g.txt"}, "zeros.txt: it is a device, not an ordinary file"},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.err, "tessary-fill: " + c.message + "\n");
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(FillFiles, AListedPuzzleThatIsNoOrdinaryFileIsRefused) {
  std::string list;
  AppendListRecord(std::string(), "PIPE.TXT", &list);
  home_.write("tessary/" + std::string(PuzzleListName), list);
  ASSERT_EQ(mkfifo((DataFolder() + "/PIPE.TXT").c_str(), 0600), 0);
  Result r = Run({"--words", "square.txt", "PIPE.TXT"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tessary-fill: " + DataFolder() +
                       "/PIPE.TXT: it is a named pipe, not an ordinary file\n");
  // A list of puzzles that is a named pipe lists nothing: the name is
  // looked for as a file of the working folder instead.
  ASSERT_EQ(std::remove((DataFolder() + "/" + PuzzleListName).c_str()), 0);
  ASSERT_EQ(mkfifo((DataFolder() + "/" + PuzzleListName).c_str(), 0600), 0);
  // The working folder holds no PIPE.TXT, so the error has the bare name. Had the name still been
  // found in a list, the message would start with the data folder, as above.
  r = Run({"--words", "square.txt", "PIPE.TXT"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tessary-fill: PIPE.TXT: No such file or directory\n");
}

TEST_F(FillFiles, GridCharactersAreNamedAsWrittenAndAByteOrderMarkIsSkipped) {
  work_.write("bom.txt", "\xEF\xBB\xBF...\n...\n...\n");
  Result r = Run({"--words", "square.txt", "bom.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The open grid has two fills, each the other read down instead of across, and either is
  // accepted.
  EXPECT_TRUE(r.out == "ACE\nGAY\nONE\n" || r.out == "AGO\nCAN\nEYE\n") << r.out;

  // Columns count characters, not bytes: the accented letter takes two bytes and the euro sign
  // three, yet each counts as one square.
  work_.write("accent.txt", "...\n.\xC3\x89.\n...\n");
  work_.write("euro.txt", "..\xE2\x82\xAC\n...\n...\n");
  // 0xE9 would begin a three-byte UTF-8 character, but a dot follows it, so the byte itself is
  // reported.
  work_.write("latin1.txt", "...\n...\n\xE9..\n");
  work_.write("tab.txt", "...\n.\t.\n...\n");
  // The length is given because the text holds zero bytes: a mark of 2 bytes and four characters
  // of 2 bytes make 10.
  work_.write("utf16.txt", std::string("\xFF\xFE.\0.\0.\0\n\0", 10));
  const struct {
    const char* grid;
    const char* message;
  } cases[] = {
      {"accent.txt",
       "accent.txt: row 2, column 2: '\xC3\x89' (U+00C9) is not '#', '.' or a letter"},
      {"euro.txt",
       "euro.txt: row 1, column 3: '\xE2\x82\xAC' (U+20AC) is not '#', '.' or a letter"},
      {"latin1.txt",
       "latin1.txt: row 3, column 1: the byte 0xE9 (no UTF-8 character) is not '#', '.' or a "
       "letter"},
      {"tab.txt",
       "tab.txt: row 2, column 2: a control character (U+0009) is not '#', '.' or a "
       "letter"},
      {"utf16.txt",
       "utf16.txt: the grid is written in UTF-16; save it as UTF-8 or plain ASCII text"},
  };
  for (const auto& c : cases) {
    r = Run({"--words", "square.txt", c.grid});
    EXPECT_EQ(r.status, 2) << c.grid;
    EXPECT_EQ(r.err, std::string("tessary-fill: ") + c.message + "\n");
  }
}

}  // namespace
