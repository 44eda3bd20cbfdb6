// Clues too long for Tessary, shortened on request: where each is cut, and
// that both readers cut and say so.
#include <gtest/gtest.h>

#include "convert/ipuz.h"
#include "convert/mapping.h"
#include "tests/convert/convert_fixtures.h"

namespace {

using namespace convert;
using namespace convert_test;

// Checks how clues over 60 characters are shortened, first in ShortenedClue alone and then through
// ReadIpuz. The table of Cut rows gives a clue and the exact text it must become; the
// parameterised test compares them and checks the limit. The last test writes a word square with
// one long clue, sees it refused without the option, then reads it with the option and follows the
// cut clue into the puzzle file and the note.
struct Cut {
  const char* name;
  std::string clue, expected;
};

// Three of the 60 characters go to the dots, so at most 57 of the clue are kept. A separator left
// at the end is dropped: in the painter clue the semicolon is character 57, so 56 stay and the
// result is 59 long. A blank counts as a cutting place only when 30 or more characters stand
// before it: 30 k's end in dots right there, while 29 make the cut fall at 57, inside the next
// word.
std::vector<Cut> Cuts() {
  const std::string word57 = std::string(57, 'w');
  return {
      {"fits_whole", std::string(60, 'a'), std::string(60, 'a')},
      {"fits_with_blanks", "Sixty characters exactly, blanks and all, is not too long.!!",
       "Sixty characters exactly, blanks and all, is not too long.!!"},
      // The blank right after the 57th character still leaves room for "...".
      {"word_ends_at_57", word57 + " and more", word57 + "..."},
      {"last_word_that_fits",
       "Where the river meets the sea, a town with an old harbour and a lighthouse",
       "Where the river meets the sea, a town with an old harbour..."},
      {"separator_before_cut_dropped",
       "Famous painter of water lilies and haystacks, from Paris; studied light",
       "Famous painter of water lilies and haystacks, from Paris..."},
      {"dash_before_cut_dropped",
       "One two three four five six seven eight nine ten eleven - twelve thirteen",
       "One two three four five six seven eight nine ten eleven..."},
      {"no_blank_cut_hard", std::string(75, 'x'), std::string(57, 'x') + "..."},
      {"word_too_long_cut_hard", "See http://example.com/" + std::string(50, 'p'),
       ("See http://example.com/" + std::string(50, 'p')).substr(0, 57) + "..."},
      // At a word only when it keeps 30 characters or more.
      {"keeps_thirty_at_word", std::string(30, 'k') + " " + std::string(40, 'l'),
       std::string(30, 'k') + "..."},
      {"keeps_twenty_nine_cut_hard", std::string(29, 'k') + " " + std::string(40, 'l'),
       (std::string(29, 'k') + " " + std::string(40, 'l')).substr(0, 57) + "..."},
      {"windows_1252_letters",
       "Cr\xE8me br\xFBl\xE9"
       "e, caf\xE9 au lait and a croissant for breakfast at nine",
       "Cr\xE8me br\xFBl\xE9"
       "e, caf\xE9 au lait and a croissant for breakfast..."},
  };
}

class ShortenedClueCut : public ::testing::TestWithParam<Cut> {};

TEST_P(ShortenedClueCut, CutsAfterTheLastWordThatFits) {
  const Cut& c = GetParam();
  const std::string cut = ShortenedClue(c.clue);
  EXPECT_EQ(cut, c.expected);
  EXPECT_LE(cut.size(), 60u);
}

INSTANTIATE_TEST_SUITE_P(Clues, ShortenedClueCut, ::testing::ValuesIn(Cuts()),
                         [](const auto& info) { return std::string(info.param.name); });

// Clues are kept with the Across ones first, so index 2 is 5 Across and index 3 is 1 Down.
// WriteIpuz must accept a long clue here, or the test would have nothing to import.
std::string WordSquareIpuz(const std::string& clue5Across, const std::string& clue1Down) {
  Crossword c;
  DecodePuzzleFile(WordSquareFile(), 6, &c.puzzle);
  c.puzzle.clues[2] = clue5Across;
  c.puzzle.clues[3] = clue1Down;
  std::string json, error;
  Losses losses;
  EXPECT_TRUE(WriteIpuz(c, &json, &losses, &error)) << error;
  return json;
}

TEST(ShortenClues, IpuzLongCluesAreRefusedUnlessAskedThenCutAndNamed) {
  const std::string longer =
      "Ten, in a way that takes far more words than any clue in a crossword should";
  const std::string json = WordSquareIpuz(longer, "Lion's cousin");
  Crossword c;
  std::string error;
  Losses losses;
  // The whole message is compared. With only one long clue it has no count of further ones.
  EXPECT_FALSE(ReadIpuz(json, &c, &losses, &error));
  EXPECT_EQ(error,
            "the clue for 5 Across is 75 characters long; Tessary's clues hold at most 60; "
            "import with --shorten-clues to cut it at a word");

  ASSERT_TRUE(ReadIpuz(json, &c, &losses, &error, ImportOptions{.shortenClues = true})) << error;
  // The text up to "in" is 56 characters; adding the next word, "a", would make 58, one more than
  // fits before the dots. The result is 59 long.
  const std::string cut = "Ten, in a way that takes far more words than any clue in...";
  EXPECT_EQ(c.puzzle.clues[2], cut);
  EXPECT_EQ(c.puzzle.clues[3], "Lion's cousin");
  // One note for one cut clue: the short clue for 1 Down must not produce any.
  ASSERT_EQ(losses.size(), 1u);
  EXPECT_EQ(losses[0], "the clue for 5 Across was cut from 75 to " + std::to_string(cut.size()) +
                           " characters: \"" + longer + "\" is now \"" + cut + "\"");
  // What was stored is what the program reads back.
  Crossword back;
  int16_t size = 0;
  std::string grid;
  const std::string file = PuzzleFileBytes(c.puzzle);
  ASSERT_EQ(DecodeGrid(file, &size, &grid), FormatError::None);
  // Reading the stored bytes back shows that the shortened clue fits the file format and not just
  // the puzzle in memory.
  ASSERT_EQ(DecodePuzzleFile(file, 6, &back.puzzle), FormatError::None);
  EXPECT_EQ(back.puzzle.clues, c.puzzle.clues);

  // Clues that fit are never touched, and no note is given.
  losses.clear();
  // A clue of exactly 60 characters is the longest that fits, so it must stay whole although
  // shortening is asked for.
  ASSERT_TRUE(ReadIpuz(WordSquareIpuz(std::string(60, 'f'), "Lion's cousin"), &c, &losses, &error,
                       ImportOptions{.shortenClues = true}))
      << error;
  EXPECT_EQ(c.puzzle.clues[2], std::string(60, 'f'));
  EXPECT_TRUE(losses.empty());
}

}  // namespace
