// How an edit control lays its text out in lines, where each line starts for
// its alignment, and which character position lies under an x offset. The
// widths come from a measuring function, so this is plain arithmetic.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace win::controls::edit {

// Width in pixels of a run of text as the control's font draws it.
using Measure = std::function<int(std::string_view)>;

// A display line: characters [start, end) are drawn; the next line starts at
// `next` (end + 2 past a "\r\n", end itself after a wrap).
struct Line {
  int start = 0, end = 0, next = 0;
};

enum class Align { Left, Center, Right };

// Lines of a single-line control (always one), or of a multi-line one: broken
// at every "\r\n" and, with wrap, before a word that would cross `width`
// (spaces stay at the end of the line they follow; a word longer than a line
// is cut where it stops fitting). Never empty.
std::vector<Line> BreakLines(std::string_view text, bool multiLine, bool wrap, int width,
                             const Measure& measure);

// The line a caret position lies on: a position where a wrapped line ends
// belongs to the line that follows.
int LineOf(const std::vector<Line>& lines, int position);

// Left edge of a line `lineWidth` wide in a field [left, left + width).
// A line wider than the field starts at its left edge whatever the alignment.
int LineLeft(Align align, int left, int width, int lineWidth);

// The last caret position that shows on line `index`: its end, or just
// before the end of a wrapped line (the end itself shows on the next line).
int LineCaretEnd(const std::vector<Line>& lines, int index);

// The caret position in [start, last] nearest to x, measured from the left
// edge of the line that begins at `start`.
int PositionAtX(std::string_view text, int start, int last, int x, const Measure& measure);

// The caret positions one step back and forward; a "\r\n" counts as one step.
int StepBack(std::string_view text, int position);
int StepForward(std::string_view text, int position);

}  // namespace win::controls::edit
