// Line breaking, alignment and caret positions of the edit control, with
// every character ten pixels wide.
#include "win/controls/edit_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace win::controls::edit;

// The width is ten times the byte count, so the limit of 50 used below holds exactly five
// characters.
const Measure kTenEach = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };

// Cuts each line's half-open range from start to end out of the text. Break characters between a
// line's end and its next are left out, so "ab\r\ncd" gives "ab" and "cd".
std::vector<std::string> Texts(const std::string& text, const std::vector<Line>& lines) {
  std::vector<std::string> out;
  for (const Line& l : lines)
    out.push_back(text.substr(static_cast<size_t>(l.start), static_cast<size_t>(l.end - l.start)));
  return out;
}

TEST(EditLayout, BreaksAtLineEndsAndWrapsBeforeWords) {
  struct Case {
    const char* what;
    std::string text;
    bool multiLine, wrap;
    std::vector<std::string> expected;
  };
  // With five characters to a line, "hello " is six characters and 60 wide, yet it stays whole
  // because only its trailing space crosses the limit. "abcdefg" has no space to break at, so it
  // is cut after the fifth letter.
  const Case cases[] = {
      {"single line never breaks", "ab\r\ncd efgh ijkl", false, true, {"ab\r\ncd efgh ijkl"}},
      {"hard breaks, last line empty", "ab\r\ncd\r\n", true, false, {"ab", "cd", ""}},
      {"no wrap keeps long lines", "abcdefghij", true, false, {"abcdefghij"}},
      {"wrap before the word that crosses", "hello world", true, true, {"hello ", "world"}},
      {"a space that does not fit hangs", "ab cdefg hi", true, true, {"ab ", "cdefg ", "hi"}},
      {"a long word is cut", "abcdefg", true, true, {"abcde", "fg"}},
      {"trailing spaces stay on the line", "abcde   ", true, true, {"abcde   "}},
      {"empty text is one line", "", true, true, {""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Texts(c.text, BreakLines(c.text, c.multiLine, c.wrap, 50, kTenEach)), c.expected)
        << c.what;
}

TEST(EditLayout, LinesKnowWhereTheNextOneStarts) {
  const std::string text = "ab\r\nhello world";
  // The lines cover 0 to 2, 4 to 10 and 10 to 15. Position 10 is both the end of "hello " and the
  // start of "world", which is the ambiguous case checked below.
  const std::vector<Line> lines = BreakLines(text, true, true, 50, kTenEach);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].next, 4);  // past the "\r\n"
  EXPECT_EQ(lines[1].next, lines[1].end);
  // A position where a wrapped line ends shows on the next line, so End
  // stops just before it; a hard line ends at its end.
  EXPECT_EQ(LineOf(lines, 10), 2);
  EXPECT_EQ(LineOf(lines, 9), 1);
  EXPECT_EQ(LineOf(lines, 2), 0);
  EXPECT_EQ(LineCaretEnd(lines, 0), 2);
  EXPECT_EQ(LineCaretEnd(lines, 1), 9);
  EXPECT_EQ(LineCaretEnd(lines, 2), 15);
}

TEST(EditLayout, AlignmentPlacesTheLineInTheField) {
  EXPECT_EQ(LineLeft(Align::Left, 1, 100, 30), 1);
  EXPECT_EQ(LineLeft(Align::Center, 1, 100, 30), 36);
  EXPECT_EQ(LineLeft(Align::Right, 1, 100, 30), 71);
  EXPECT_EQ(LineLeft(Align::Right, 1, 100, 130), 1);  // wider than the field
}

TEST(EditLayout, CaretPositionsNearestAnXAndSteppingOverLineBreaks) {
  const std::string text = "abcd";
  // The boundary between positions 1 and 2 is the middle of the second character, x = 15, so 14
  // and 16 fall on either side of it.
  EXPECT_EQ(PositionAtX(text, 0, 4, 14, kTenEach), 1);
  EXPECT_EQ(PositionAtX(text, 0, 4, 16, kTenEach), 2);
  EXPECT_EQ(PositionAtX(text, 0, 4, -5, kTenEach), 0);
  EXPECT_EQ(PositionAtX(text, 0, 4, 100, kTenEach), 4);
  EXPECT_EQ(PositionAtX(text, 1, 3, 100, kTenEach), 3);  // bounded by the line

  const std::string broken = "a\r\nb";
  // The "\r\n" pair is one step: the caret goes from 1 to 3 and back, and does not stop at 2. At
  // either end of the text it stays put.
  EXPECT_EQ(StepForward(broken, 1), 3);
  EXPECT_EQ(StepBack(broken, 3), 1);
  EXPECT_EQ(StepBack(broken, 0), 0);
  EXPECT_EQ(StepForward(broken, 4), 4);
}

}  // namespace
