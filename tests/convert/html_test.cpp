// The web page: the puzzle's texts land safely in its HTML and its JSON,
// its answers do not show in the source, and it stays small. The page's
// behaviour in a browser is tests/web/player_test.py's.
#include "convert/html.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/convert/convert_fixtures.h"

namespace {

using namespace convert;
using namespace convert_test;

// Writes the puzzle with an empty solver grid, so nothing is left out and the losses must stay
// empty. The checks are EXPECTs: after a failed write the test goes on with whatever the page
// holds.
std::string Page(const PuzzleContent& puzzle) {
  Crossword crossword{puzzle, {}};
  std::string page, error;
  Losses losses;
  EXPECT_TRUE(WriteHtml(crossword, &page, &losses, &error)) << error;
  EXPECT_TRUE(losses.empty());
  return page;
}

// The puzzle's JSON as the page's script reads it (JSON.parse of the
// element's text).
nlohmann::json PageData(const std::string& page) {
  // The tag is matched to the letter, attributes in this order. Without it the result is a JSON
  // null, which a caller can catch with is_object().
  const std::string open = "<script id=\"puzzle\" type=\"application/json\">";
  const size_t start = page.find(open);
  if (start == std::string::npos) return nullptr;
  // Like a browser, this stops at the first closing tag, so a raw </script> in a clue would cut
  // the JSON short and make parse throw.
  const size_t end = page.find("</script>", start);
  return nlohmann::json::parse(page.substr(start + open.size(), end - start - open.size()));
}

// Only the text is lower-cased, because HTML tag names match in any case. The caller must pass
// `what` in lower case, or it is never found.
size_t Count(const std::string& text, const std::string& what) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  size_t count = 0;
  // Moving on by one lets matches overlap: "aaa" holds "aa" twice.
  for (size_t at = lower.find(what); at != std::string::npos; at = lower.find(what, at + 1))
    ++count;
  return count;
}

TEST(HtmlEscaping, MarkupCharactersBecomeEntities) {
  // The input is plain text, so an entity already in it is escaped again, and UTF-8 quotes pass
  // unchanged. The literals are split after \x9C because a hex escape would take the "c" of
  // "curly" as another digit.
  const std::pair<std::string, std::string> cases[] = {
      {"Plain text", "Plain text"},
      {"a < b > c", "a &lt; b &gt; c"},
      {"Tom & Jerry", "Tom &amp; Jerry"},
      {"\"double\" and 'single'", "&quot;double&quot; and &#39;single&#39;"},
      {"</title><script>", "&lt;/title&gt;&lt;script&gt;"},
      {"\xE2\x80\x9C"
       "curly"
       "\xE2\x80\x9D \xE2\x80\x93 dash",
       "\xE2\x80\x9C"
       "curly"
       "\xE2\x80\x9D \xE2\x80\x93 dash"},
      {"&amp;", "&amp;amp;"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(HtmlEscaped(text), escaped) << text;
}

TEST(HtmlPage, HostileTextsStayTextInTheTitleAndTheClues) {
  PuzzleContent puzzle = FifteenPuzzle();
  puzzle.clues[0] = "</script><script>alert(1)</script>";
  // Windows-1252 bytes, as the puzzle stores them; the page's JSON must hold the same characters
  // in UTF-8, such as \x85 as the three bytes E2 80 A6.
  puzzle.clues[1] =
      "\x93"
      "Curly\x94 \x96 en, \x97 em, \x85";
  puzzle.clues[2] = "<!-- a & b --> \\u003c";
  puzzle.clues[4] = "@SCRIPT@ @DATA@";
  puzzle.clues[5] = "  blanks around  ";
  puzzle.heading1 = "  <b>Tom</b> & \"Jerry\"  ";
  puzzle.heading2 = "by 'us'";
  const std::string page = Page(puzzle);

  // Only the page's own two script elements, and no comment opened.
  EXPECT_EQ(Count(page, "<script"), 2u);
  EXPECT_EQ(Count(page, "</script"), 2u);
  // This holds for the JSON as well: inside a script element, <!-- followed by <script makes an
  // HTML parser pass over the next </script>.
  EXPECT_EQ(Count(page, "<!--"), 0u);
  // The title joins both headings with a dash, the first one trimmed; the h1 below holds the first
  // heading alone.
  EXPECT_NE(page.find("<title>&lt;b&gt;Tom&lt;/b&gt; &amp; &quot;Jerry&quot; \xE2\x80\x94 by "
                      "&#39;us&#39;</title>"),
            std::string::npos);
  EXPECT_NE(page.find("<h1>&lt;b&gt;Tom&lt;/b&gt; &amp; &quot;Jerry&quot;</h1>"),
            std::string::npos);

  const nlohmann::json data = PageData(page);
  ASSERT_TRUE(data.is_object());
  const std::string expected[] = {
      "</script><script>alert(1)</script>",
      "\xE2\x80\x9C"
      "Curly\xE2\x80\x9D \xE2\x80\x93 en, \xE2\x80\x94 em, \xE2\x80\xA6",
      "<!-- a & b --> \\u003c",
      "",  // the unwritten clue's four blanks
      "@SCRIPT@ @DATA@",
      "blanks around",
  };
  // An entry is an array of number, row, column, length and clue, so index 4 is the clue. The
  // first six Across entries take clues[0] to clues[5] in order.
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(data["across"][i][4], expected[i]) << i;
}

TEST(HtmlPage, EntriesCoverTheGridAsTheNumberingGivesThem) {
  for (const PuzzleContent& puzzle : {FifteenPuzzle(), TwentyOnePuzzle()}) {
    const nlohmann::json data = PageData(Page(puzzle));
    const int n = puzzle.size;
    ASSERT_EQ(data["size"], n);
    std::string layout;
    // The page's grid tells only black from white: a row "CAT$" must come out as "...#".
    for (char c : puzzle.grid) layout += c == '$' ? '#' : '.';
    EXPECT_EQ(data["grid"], layout);
    const Entries entries = NumberEntries(puzzle.grid, puzzle.size);
    const std::vector<int16_t>* numbers[] = {&entries.across, &entries.down};
    const char* directions[] = {"across", "down"};
    for (int dir = 0; dir < 2; ++dir) {
      const nlohmann::json& list = data[directions[dir]];
      // Fatal, since the loop below uses one index for both lists.
      ASSERT_EQ(list.size(), numbers[dir]->size());
      // Each white square with a white neighbour in the direction is in
      // exactly one of its entries.
      std::vector<int> covered(puzzle.grid.size(), 0);
      for (size_t k = 0; k < list.size(); ++k) {
        EXPECT_EQ(list[k][0], (*numbers[dir])[k]);
        const int row = list[k][1], col = list[k][2], length = list[k][3];
        EXPECT_GE(length, 2);
        for (int step = 0; step < length; ++step) {
          const int r = dir == 0 ? row : row + step, c = dir == 0 ? col + step : col;
          // Both bounds are checked before the count: a column past the edge would otherwise count
          // a square of the next row.
          ASSERT_LT(r, n);
          ASSERT_LT(c, n);
          ++covered[r * n + c];
        }
      }
      for (int i = 0; i < n * n; ++i) {
        const int r = i / n, c = i % n;
        // Squares off the grid count as not white, so edge squares need no case of their own.
        auto white = [&](int rr, int cc) {
          return rr >= 0 && rr < n && cc >= 0 && cc < n && puzzle.grid[rr * n + cc] != '$';
        };
        const bool inEntry = white(r, c) && (dir == 0 ? white(r, c - 1) || white(r, c + 1)
                                                      : white(r - 1, c) || white(r + 1, c));
        // A white square with no white neighbour in this direction belongs to no entry and expects
        // 0, as a black one does.
        EXPECT_EQ(covered[i], inEntry ? 1 : 0) << directions[dir] << " " << i;
      }
    }
  }
}

TEST(HtmlPage, AnswersAreNotInTheSource) {
  const PuzzleContent puzzle = FifteenPuzzle();
  const std::string page = Page(puzzle);
  // Every row of this grid but the blackened ones is one answer; each of
  // them, and each down answer of the first columns, is absent in any case.
  for (int r = 0; r < 15; ++r) {
    std::string across = puzzle.grid.substr(r * 15, 15), down;
    for (int k = 0; k < 15; ++k) down += puzzle.grid[k * 15 + r];
    for (std::string answer : {across, down}) {
      if (answer.find('$') != std::string::npos) continue;
      // Count lower-cases only the page, so an answer left in capitals would never be found and
      // the check would pass whatever the page held.
      std::transform(answer.begin(), answer.end(), answer.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      EXPECT_EQ(Count(page, answer), 0u) << answer;
    }
  }
  // Not a letter-for-letter code: one letter throughout comes out as
  // (nearly) all different codes.
  const std::string same = ScrambledAnswers(std::u32string(100, U'A'), 12345);
  // Four characters for each of the 100 letters; the loop below cuts the text into those groups,
  // and more than 90 must differ.
  ASSERT_EQ(same.size(), 400u);
  std::set<std::string> codes;
  for (size_t i = 0; i < same.size(); i += 4) codes.insert(same.substr(i, 4));
  EXPECT_GT(codes.size(), 90u);
}

TEST(HtmlPage, ProgressKeyFollowsThePuzzle) {
  const PuzzleContent puzzle = FifteenPuzzle();
  PuzzleContent otherClue = puzzle, otherLetter = puzzle;
  otherClue.clues[10] += "!";
  // Picks a letter that differs from the present one, so the grid changes whatever the fixture
  // holds there.
  otherLetter.grid[1] = otherLetter.grid[1] == 'Z' ? 'Y' : 'Z';
  const std::string key = PageData(Page(puzzle))["key"];
  // A second export of the same puzzle must give the same key, so nothing that varies from run to
  // run may enter it.
  EXPECT_EQ(PageData(Page(puzzle))["key"], key);
  EXPECT_NE(PageData(Page(otherClue))["key"], key);
  EXPECT_NE(PageData(Page(otherLetter))["key"], key);
}

TEST(HtmlPage, TwentyOneByTwentyOneIsSmallAndNeedsNothingElse) {
  const std::string page = Page(TwentyOnePuzzle());
  EXPECT_LT(page.size(), 150u * 1024) << page.size() << " bytes";
  EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
  // The policy's own "default-src 'none'" does not count as a hit, since a blank and not "="
  // follows its "src".
  for (const char* outside : {"src=", "href=", "@import", "url("})
    EXPECT_EQ(Count(page, outside), 0u) << outside;
}

TEST(HtmlPage, EmptySquaresAreRefusedAndSolverLettersLeftOut) {
  Crossword incomplete{IncompletePuzzle(), {}};
  std::string page, error;
  Losses losses;
  EXPECT_FALSE(WriteHtml(incomplete, &page, &losses, &error));
  EXPECT_NE(error.find("empty squares"), std::string::npos) << error;
  EXPECT_NE(error.find("row 1, column 1"), std::string::npos) << error;

  // A byte Windows-1252 leaves unassigned is no character to show.
  Crossword unassigned{FifteenPuzzle(), {}};
  unassigned.puzzle.clues[1] = "Bad \x81 byte";
  EXPECT_FALSE(WriteHtml(unassigned, &page, &losses, &error));
  EXPECT_NE(error.find("the clue for 16 Across holds the control character U+0081"),
            std::string::npos)
      << error;

  Crossword solving{FifteenPuzzle(), {}};
  // Copying the grid keeps its black squares; the loop then blanks the rest, and a single letter
  // is entered.
  solving.solverGrid = solving.puzzle.grid;
  for (char& c : solving.solverGrid)
    if (c != '$') c = ' ';
  solving.solverGrid[0] = 'Q';
  ASSERT_TRUE(WriteHtml(solving, &page, &losses, &error)) << error;
  // The same list went through both refused writes above, so a count of one also shows that no
  // loss of theirs remains in it.
  ASSERT_EQ(losses.size(), 1u);
  EXPECT_NE(losses[0].find("solver's letters are not written"), std::string::npos);
}

// Returns the command's exit code, or -1 if it did not exit normally, which matches neither 0 nor
// 2. The raw status is not the code: on Linux, exit 2 arrives as 512.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HtmlCli, ExportWritesThePageAndImportRefusesIt) {
  TempDir dir;
  dir.write("SQUARE.TXT", Encoded(FifteenPuzzle()));
  // The data folder is the temporary one, which keeps the user's own puzzles out of the test.
  const std::string tool = "XDG_DATA_HOME='" + dir.path() + "' '" + TESSARY_CONVERT + "' ";
  const std::string quiet = " >'" + dir.file("out") + "' 2>'" + dir.file("err") + "'";
  for (const char* name : {"page.html", "page.HTM"}) {
    EXPECT_EQ(
        Shell(tool + "export '" + dir.file("SQUARE.TXT") + "' '" + dir.file(name) + "'" + quiet), 0)
        << dir.read("err");
    // Searching backwards from position 0 can match only there, so this tests how the file begins.
    EXPECT_EQ(dir.read(name).rfind("<!DOCTYPE html>", 0), 0u) << name;
  }
  EXPECT_EQ(Shell(tool + "import '" + dir.file("page.html") + "'" + quiet), 2);
  // Each run overwrites "err", so this reads the message of the import just made.
  EXPECT_NE(dir.read("err").find("must end in .puz or .ipuz"), std::string::npos);
}

}  // namespace
