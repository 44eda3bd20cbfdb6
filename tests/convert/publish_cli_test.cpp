// tessary-convert's submission PDF made as a user makes it, read back with
// poppler: pdftotext for the by-line, every answer and every clue with its
// number; pdfinfo for the paper and the pages. The pages are also
// rasterized into submission-pages/ beside the test, to be looked at. And
// the options of the export and import that come with it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <regex>
#include <sstream>

#include "convert/ipuz.h"
#include "convert/mapping.h"
#include "convert/text.h"
#include "tests/convert/convert_fixtures.h"

namespace {

using namespace convert;
using namespace convert_test;

std::string Record(const std::string& name) {
  std::string record = name;
  record.resize(14, '\0');
  return record;
}

std::string Utf8(const std::string& cp1252) {
  std::string out;
  size_t badAt = 0;
  EXPECT_TRUE(EncodeText(cp1252, Coding::Utf8, &out, &badAt));
  return out;
}

// The answers of a grid, across then down, each with its number: walked
// here from the grid, apart from the converter's own numbering.
std::vector<std::pair<int, std::string>> Answers(const std::string& grid, int n) {
  std::vector<std::pair<int, std::string>> across, down;
  auto open = [&](int r, int c) {
    return r >= 0 && r < n && c >= 0 && c < n && grid[r * n + c] != '$';
  };
  int number = 0;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      if (!open(r, c)) continue;
      const bool a = !open(r, c - 1) && open(r, c + 1);
      const bool d = !open(r - 1, c) && open(r + 1, c);
      if (!a && !d) continue;
      ++number;
      std::string word;
      if (a) {
        for (int k = c; open(r, k); ++k) word += grid[r * n + k] == ' ' ? '_' : grid[r * n + k];
        across.emplace_back(number, word);
      }
      word.clear();
      if (d) {
        for (int k = r; open(k, c); ++k) word += grid[k * n + c] == ' ' ? '_' : grid[k * n + c];
        down.emplace_back(number, word);
      }
    }
  }
  across.insert(across.end(), down.begin(), down.end());
  return across;
}

std::string Escaped(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

class PublishCli : public ::testing::Test {
 protected:
  struct Result {
    int status = -1;
    std::string out, err;
  };

  Result Run(const std::vector<std::string>& args) const {
    std::string command = "cd '" + work_.path() + "' && XDG_DATA_HOME='" + home_.path() +
                          "' XDG_CONFIG_HOME='" + home_.file("config") + "' '" + TESSARY_CONVERT +
                          "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " >'" + home_.file("out") + "' 2>'" + home_.file("err") + "'";
    Result r;
    const int status = std::system(command.c_str());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = home_.read("out");
    r.err = home_.read("err");
    return r;
  }

  // What a poppler tool prints for a file of the working folder.
  std::string Poppler(const std::string& tool, const std::string& file) const {
    const bool text = tool.rfind("pdftotext", 0) == 0;
    const std::string command = tool + " '" + work_.file(file) + "'" + (text ? " -" : "") + " >'" +
                                home_.file("poppler") + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return home_.read("poppler");
  }

  std::string Info(const std::string& file, const std::string& field) const {
    std::istringstream info(Poppler("pdfinfo", file));
    for (std::string line; std::getline(info, line);) {
      if (line.rfind(field + ":", 0) != 0) continue;
      const size_t value = line.find_first_not_of(' ', field.size() + 1);
      return value == std::string::npos ? "" : line.substr(value);
    }
    return "";
  }

  // Saved and listed as the program saves a puzzle.
  void Save(const std::string& name, const PuzzleContent& puzzle) const {
    home_.write("tessary/" + name, Encoded(puzzle));
    home_.write("tessary/puzzlist.txt", Record(name));
  }

  // Every page as a PNG in submission-pages/ of the test's folder.
  void Rasterize(const std::string& file, const std::string& stem) const {
    std::filesystem::create_directories("submission-pages");
    const std::string command =
        "pdftoppm -r 60 -png '" + work_.file(file) + "' 'submission-pages/" + stem + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }

  TempDir home_, work_;
};

PuzzleContent QuotedFifteen() {
  PuzzleContent p = FifteenPuzzle();
  for (size_t i = 0; i < p.clues.size(); ++i)
    p.clues[i] = "\x93Quoted\x94 clue \x96 " + std::to_string(i + 1);
  p.heading1 =
      "  The \x93"
      "Dash\x94 Special ";
  return p;
}

TEST_F(PublishCli, HoldsTheByLineEveryAnswerAndEveryClueWithItsNumber) {
  const PuzzleContent puzzle = QuotedFifteen();
  Save("FIFTEEN.TXT", puzzle);
  const Result r = Run({"export", "FIFTEEN.TXT", "fifteen.pdf", "--by",
                        "Ann Lee, 12 Main Street,Springfield IL 62701", "--by", "ann@example.com"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Exported FIFTEEN.TXT to fifteen.pdf"), std::string::npos) << r.out;
  Rasterize("fifteen.pdf", "fifteen");

  const std::string text = Poppler("pdftotext -layout", "fifteen.pdf");
  // The name and address block, a line each: split at the commas.
  for (const char* line : {"Ann Lee", "12 Main Street", "Springfield IL 62701", "ann@example.com"})
    EXPECT_TRUE(std::regex_search(text, std::regex("(^|\n)" + Escaped(line) + "\n"))) << line;
  // Every entry: its number, its answer and its clue on one line, Across
  // before Down.
  const auto answers = Answers(puzzle.grid, puzzle.size);
  ASSERT_EQ(answers.size(), puzzle.clues.size());
  size_t at = text.find("ACROSS");
  ASSERT_NE(at, std::string::npos);
  for (size_t k = 0; k < answers.size(); ++k) {
    if (answers[k].first == 1 && k > 0) {
      at = text.find("DOWN", at);
      ASSERT_NE(at, std::string::npos);
    }
    const std::regex line("\n *" + std::to_string(answers[k].first) + " +" + answers[k].second +
                          " +" + Escaped(Utf8(puzzle.clues[k])) + "\n");
    std::smatch found;
    const std::string rest = text.substr(at);
    ASSERT_TRUE(std::regex_search(rest, found, line))
        << answers[k].first << " " << answers[k].second;
    at += static_cast<size_t>(found.position(0)) + 1;
  }

  // Letter paper; the grids on pages 1 and 2, the entries after them; the
  // trimmed title and the page number on every page.
  EXPECT_EQ(Info("fifteen.pdf", "Page size"), "612 x 792 pts (letter)");
  EXPECT_EQ(Info("fifteen.pdf", "Title"),
            "The \xE2\x80\x9C"
            "Dash\xE2\x80\x9D Special");
  const int pages = std::stoi(Info("fifteen.pdf", "Pages"));
  EXPECT_GE(pages, 4);
  for (int page = 1; page <= pages; ++page) {
    const std::string one =
        Poppler("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page),
                "fifteen.pdf");
    EXPECT_EQ(one.rfind("The \xE2\x80\x9C"
                        "Dash\xE2\x80\x9D Special",
                        0),
              0u)
        << page;
    EXPECT_NE(one.find("Page " + std::to_string(page) + " of " + std::to_string(pages)),
              std::string::npos)
        << page;
    // The filled grid holds the letters, the empty one only its numbers.
    const std::string body = one.substr(one.find('\n'));
    if (page == 1) {
      EXPECT_NE(body.find("Solution"), std::string::npos);
    }
    if (page == 2) {
      EXPECT_NE(body.find("Grid"), std::string::npos);
      EXPECT_TRUE(std::regex_match(body, std::regex("[\\s\\dGrid]*"))) << body;
    }
  }
}

TEST_F(PublishCli, PaperIsLetterUnlessThePrinterSettingsNameA4) {
  Save("FIFTEEN.TXT", QuotedFifteen());
  struct Case {
    const char* profile;
    const char* size;
  };
  const Case cases[] = {
      {"", "612 x 792 pts (letter)"},
      {"[windows]\ndevice=PDF,tessypdf,PDF:\n[PDF,PDF:]\nPaperSize=9\n",
       "595.276 x 841.89 pts (A4)"},
      {"[windows]\ndevice=PDF,tessypdf,PDF:\n[PDF,PDF:]\nPaperSize=1\n", "612 x 792 pts (letter)"},
      {"[windows]\ndevice=Office,tessycups,CUPS:\n[Office,CUPS:]\nPaperSize=9\n",
       "595.276 x 841.89 pts (A4)"},
      // The A4 of another printer is not the default printer's.
      {"[windows]\ndevice=PDF,tessypdf,PDF:\n[Office,CUPS:]\nPaperSize=9\n",
       "612 x 792 pts (letter)"},
      // Without device=, the built-in PDF printer's settings.
      {"[PDF,PDF:]\nPaperSize=9\n", "595.276 x 841.89 pts (A4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    home_.write("config/tessary/win.ini", c.profile);
    ASSERT_EQ(Run({"export", "FIFTEEN.TXT", "paper.pdf", "--replace", "--by", "Ann Lee"}).status,
              0);
    EXPECT_EQ(Info("paper.pdf", "Page size"), c.size);
  }
  Rasterize("paper.pdf", "a4");
}

// 21 x 21, every clue 60 characters of accented letters: the clues wrap,
// the entries run over pages, and none is lost. Empty squares and a missing
// by-line are drawn as they are, with a note.
TEST_F(PublishCli, ALongPuzzleRunsOverPagesWithoutLosingAnEntry) {
  PuzzleContent puzzle = TwentyOnePuzzle();
  puzzle.grid[1] = ' ';
  Save("BIG.TXT", puzzle);
  const Result r = Run({"export", "BIG.TXT", "big.pdf"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("note: the grid has 1 empty square; it is drawn empty"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("note: the document has no name and address block"), std::string::npos)
      << r.out;
  Rasterize("big.pdf", "big");

  // In the order drawn: number, answer, clue, then its further lines.
  const std::string text = Poppler("pdftotext -raw", "big.pdf");
  // Clues are wrapped at blanks; the page headers come between.
  std::string joined;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\f') joined += c;
  const auto answers = Answers(puzzle.grid, puzzle.size);
  ASSERT_EQ(answers.size(), puzzle.clues.size());
  size_t at = 0;
  for (size_t k = 0; k < answers.size(); ++k) {
    std::string clue;
    for (char c : Utf8(puzzle.clues[k]))
      if (c != ' ') clue += c;
    const std::string entry = std::to_string(answers[k].first) + Utf8(answers[k].second) + clue;
    const size_t found = joined.find(entry, at);
    ASSERT_NE(found, std::string::npos) << k << ": " << entry;
    at = found + entry.size();
  }
  EXPECT_GE(std::stoi(Info("big.pdf", "Pages")), 6);
}

TEST_F(PublishCli, OptionsBelongToTheirFormats) {
  Save("FIFTEEN.TXT", QuotedFifteen());
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"export", "FIFTEEN.TXT", "x.puz", "--by", "Ann"}, "--by is for a .pdf export only"},
      {{"export", "FIFTEEN.TXT", "x.ipuz", "--utf8"}, "--utf8 is for a .puz export only"},
      {{"export", "FIFTEEN.TXT", "x.pdf", "--utf8"}, "--utf8 is for a .puz export only"},
      {{"export", "FIFTEEN.TXT", "x.pdf", "--by"}, "--by needs a TEXT"},
      {{"import", "x.puz", "--by", "Ann"}, "--by is for export only"},
      {{"export", "FIFTEEN.TXT", "x.puz", "--replace-unknown"},
       "--replace-unknown is for import only"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_FALSE(work_.exists("x.puz") || work_.exists("x.ipuz") || work_.exists("x.pdf"));
  const std::string help = Run({"--help"}).out;
  for (const char* option : {"--by TEXT", "--utf8", "--replace-unknown", "OUT.pdf"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

// An emoji in a clue: refused, or kept as "?" with --replace-unknown.
TEST_F(PublishCli, ReplaceUnknownImportsAPuzzleThatHoldsAnEmoji) {
  Crossword square;
  ASSERT_EQ(DecodePuzzleFile(WordSquareFile(), 6, &square.puzzle), FormatError::None);
  std::string ipuz, error;
  Losses losses;
  ASSERT_TRUE(WriteIpuz(square, &ipuz, &losses, &error)) << error;
  ipuz.replace(ipuz.find("Exist"), 5, "Exist \xF0\x9F\x98\x80");
  work_.write("emoji.ipuz", ipuz);

  Result r = Run({"import", "emoji.ipuz", "EMOJI"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("U+1F600"), std::string::npos) << r.err;
  EXPECT_FALSE(home_.exists("tessary/EMOJI.txt"));

  r = Run({"import", "emoji.ipuz", "EMOJI", "--replace-unknown"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("note: the clue for 4 Across held \"\xF0\x9F\x98\x80\" (U+1F600) that "
                       "Tessary cannot store, written as \"?\""),
            std::string::npos)
      << r.out;
  Crossword stored;
  ASSERT_EQ(DecodePuzzleFile(home_.read("tessary/EMOJI.txt"), 6, &stored.puzzle),
            FormatError::None);
  EXPECT_EQ(stored.puzzle.clues[1], "Exist ?");
}

}  // namespace
