/*
 * Works out display lines and caret positions without keeping any state: each result comes from
 * the arguments alone. BreakLines builds the line table that LineOf and LineCaretEnd read, so the
 * table has to be rebuilt whenever the text, width or font changes. Positions are byte offsets
 * into the text, and pixel widths come from calling the measure on substrings.
 */
#include "win/controls/edit_layout.h"

#include <cstdlib>

namespace win::controls::edit {
namespace {

int Width(std::string_view text, int from, int to, const Measure& measure) {
  return to > from ? measure(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)))
                   : 0;
}

// The most characters from `from` (at least one) that fit in width.
int FittingCount(std::string_view text, int from, int to, int width, const Measure& measure) {
  // A binary search, which relies on widths not shrinking as characters are added. One character
  // is never tested, so it is the answer even when it is too wide. Rounding mid up makes lo = mid
  // advance when only two candidates remain.
  int lo = 1, hi = to - from;  // the answer lies in [lo, hi]
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (Width(text, from, from + mid, measure) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

}  // namespace

std::vector<Line> BreakLines(std::string_view text, bool multiLine, bool wrap, int width,
                             const Measure& measure) {
  const int n = static_cast<int>(text.size());
  if (!multiLine) return {Line{0, n, n}};
  std::vector<Line> lines;
  int segment = 0;
  while (true) {
    const size_t br = text.find("\r\n", static_cast<size_t>(segment));
    const int hardEnd = br == std::string_view::npos ? n : static_cast<int>(br);
    int p = segment;
    // With 10 pixels per character and a width of 50, "ab cdef" fits 5 characters. The cut falls
    // inside "cdef", the scan back finds the space at 2, and the lines are [0, 3) and [3, 7).
    while (wrap && p < hardEnd && Width(text, p, hardEnd, measure) > width) {
      const int cut = p + FittingCount(text, p, hardEnd, width, measure);
      if (cut >= hardEnd) break;  // one character wider than the line keeps it alone
      int next = cut;
      if (text[static_cast<size_t>(cut)] == ' ') {
        // Spaces after the part that fits hang at the end of its line.
        while (next < hardEnd && text[static_cast<size_t>(next)] == ' ') ++next;
        if (next == hardEnd) break;
      } else {
        for (int i = cut - 1; i >= p; --i) {
          if (text[static_cast<size_t>(i)] == ' ') {
            next = i + 1;
            break;
          }
        }
      }
      lines.push_back(Line{p, next, next});
      p = next;
    }
    if (br == std::string_view::npos) {
      lines.push_back(Line{p, hardEnd, hardEnd});
      return lines;
    }
    // Text that ends in a "\r\n" goes round once more with segment == n, which adds the empty last
    // line the caret needs.
    lines.push_back(Line{p, hardEnd, hardEnd + 2});
    segment = hardEnd + 2;
  }
}

int LineOf(const std::vector<Line>& lines, int position) {
  int line = 0;
  for (int i = 1; i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<size_t>(i)].start > position) break;
    line = i;
  }
  return line;
}

int LineLeft(Align align, int left, int width, int lineWidth) {
  if (lineWidth >= width) return left;
  switch (align) {
    case Align::Center:
      return left + (width - lineWidth) / 2;
    case Align::Right:
      return left + width - lineWidth;
    default:
      return left;
  }
}

int LineCaretEnd(const std::vector<Line>& lines, int index) {
  const Line& line = lines[static_cast<size_t>(index)];
  // The last line also has next == end, so the index test is needed to tell it from a wrapped one.
  const bool wrapped = index + 1 < static_cast<int>(lines.size()) && line.next == line.end;
  return wrapped && line.end > line.start ? line.end - 1 : line.end;
}

int PositionAtX(std::string_view text, int start, int last, int x, const Measure& measure) {
  int best = start;
  int bestDistance = std::abs(x);
  for (int p = start + 1; p <= last; ++p) {
    const int px = Width(text, start, p, measure);
    const int distance = std::abs(px - x);
    // A tie keeps the earlier position: with 10-pixel characters, x = 5 gives start and x = 6
    // gives start + 1.
    if (distance < bestDistance) {
      best = p;
      bestDistance = distance;
    }
    if (px > x) break;
  }
  return best;
}

int StepBack(std::string_view text, int position) {
  if (position >= 2 && text.substr(static_cast<size_t>(position - 2), 2) == "\r\n")
    return position - 2;
  return position > 0 ? position - 1 : 0;
}

int StepForward(std::string_view text, int position) {
  const int n = static_cast<int>(text.size());
  if (position + 2 <= n && text.substr(static_cast<size_t>(position), 2) == "\r\n")
    return position + 2;
  return position < n ? position + 1 : n;
}

}  // namespace win::controls::edit
