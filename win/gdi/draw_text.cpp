// DrawText: text formatted into a rectangle.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "win/gdi/gdi.h"
#include "win/gdi/printer_dc.h"
#include "win/gdi/text.h"

using win::gdi::DeviceContext;
using win::gdi::PixelBox;
using win::gdi::RealizedFont;

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// A half-open range of positions in the formatter's own characters, not in the caller's string,
// which may still hold '&' marks. The width is in pixels.
struct Line {
  size_t begin = 0, end = 0;
  int width = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Call SetText, then BreakLines, and only then read the lines or paint. Both steps append to what
// is already there, so one formatter serves one text. The font is held by reference and must
// outlive it.
class TextFormatter {
 public:
  TextFormatter(const RealizedFont& font, UINT format) : font_(font), format_(format) {
    // Tab stops every eight average characters.
    tabWidth_ = std::max(1, 8 * font.metrics.tmAveCharWidth);
  }

  // '&' marks the next character as the mnemonic, "&&" stands for '&'.
  void SetText(const char* text, size_t count) {
    // Characters and marks are added in pairs, so one position serves both. "a&&b&c" becomes
    // "a&bc" with only the 'c' marked; under DT_NOPREFIX each '&' stays as text.
    const bool prefixes = !(format_ & DT_NOPREFIX);
    for (size_t i = 0; i < count; ++i) {
      char c = text[i];
      unsigned char mark = 0;
      if (prefixes && c == '&') {
        if (i + 1 == count) break;  // a lone '&' at the end stands for nothing
        c = text[++i];
        mark = c != '&';
      }
      chars_.push_back(c);
      marks_.push_back(mark);
    }
  }

  void BreakLines(int available) {
    // Carriage returns and line feeds do not break the line here; they stay in it as ordinary
    // characters.
    if (format_ & DT_SINGLELINE) {
      AddLine(0, chars_.size());
      return;
    }
    size_t start = 0;
    for (size_t i = 0; i < chars_.size(); ++i) {
      if (chars_[i] != '\r' && chars_[i] != '\n') continue;
      AddParagraph(start, i, available);
      // CR LF counts as one break, and either character alone is one too. Text ending in a break
      // gets a further, empty line, which adds to the height.
      if (chars_[i] == '\r' && i + 1 < chars_.size() && chars_[i + 1] == '\n') ++i;
      start = i + 1;
    }
    AddParagraph(start, chars_.size(), available);
  }

  const std::vector<Line>& lines() const { return lines_; }

  int widest() const {
    int width = 0;
    for (const Line& line : lines_) width = std::max(width, line.width);
    return width;
  }

  // Measures from zero at the start of the line, just as AddLine does, so tabs land where the
  // stored width assumed. An expanded tab is not painted but still moves the pen, which is why
  // each character carries its own offset.
  void Paint(DeviceContext& dc, const Line& line, int x, int y) const {
    std::vector<char> chars;
    std::vector<int> offsets;
    std::vector<unsigned char> marks;
    int pen = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      const char c = chars_[i];
      if (!(expandTabs() && c == '\t')) {
        chars.push_back(c);
        offsets.push_back(pen);
        marks.push_back(marks_[i]);
      }
      pen = Advance(pen, c);
    }
    win::gdi::PaintText(dc, font_, x, y, win::gdi::TextRun{chars, offsets, line.width, marks});
  }

 private:
  bool expandTabs() const { return format_ & DT_EXPANDTABS; }

  int Advance(int x, char c) const {
    // Goes to the next stop strictly to the right: with stops every 56 pixels, 10 moves to 56 and
    // 56 moves to 112.
    if (c == '\t' && expandTabs()) return (x / tabWidth_ + 1) * tabWidth_;
    return x + font_.advance[static_cast<unsigned char>(c)];
  }

  void AddLine(size_t begin, size_t end) {
    int width = 0;
    for (size_t i = begin; i < end; ++i) width = Advance(width, chars_[i]);
    lines_.push_back(Line{begin, end, width});
  }

  void AddParagraph(size_t begin, size_t end, int available) {
    if (!(format_ & DT_WORDBREAK)) {
      AddLine(begin, end);
      return;
    }
    // Words go on a line while they fit; a word wider than the line gets a
    // line of its own, or, as in an edit field, is broken where it meets the
    // edge. Blanks where a line breaks are not drawn.
    const bool breakWords = format_ & DT_EDITCONTROL;
    size_t i = begin;
    bool first = true;
    // The body runs at least once, so an empty paragraph still yields a line and keeps its height.
    do {
      // Only blanks after a break are skipped; those that open the paragraph stay as indentation.
      if (!first) {
        while (i < end && IsBlank(chars_[i])) ++i;
        if (i >= end) break;
      }
      const size_t lineStart = i;
      // lastFit is the end of the last word accepted on this line. While it is kNone the line has
      // no word yet, and the first one is taken even if it is too wide.
      size_t j = i, lineEnd = end, lastFit = kNone;
      int x = 0;
      for (;;) {
        while (j < end && IsBlank(chars_[j])) x = Advance(x, chars_[j++]);
        if (j >= end) {
          lineEnd = lastFit == kNone ? end : lastFit;
          break;
        }
        const size_t wordStart = j;
        int afterWord = x;
        while (j < end && !IsBlank(chars_[j])) afterWord = Advance(afterWord, chars_[j++]);
        // With 7-pixel characters and 50 available, "one two" takes 49 and adding " three" would
        // reach 91, so the line ends after "two" and "three" starts the next.
        if (afterWord > available && lastFit != kNone) {
          lineEnd = lastFit;
          break;
        }
        if (afterWord > available && breakWords) {
          // As many of the word's characters as fit, and at least one.
          size_t k = wordStart;
          int w = x;
          // Taking at least one character moves the position forward even when the width is zero
          // or negative; otherwise the outer loop would never end.
          while (k < j && (k == wordStart || Advance(w, chars_[k]) <= available))
            w = Advance(w, chars_[k++]);
          lineEnd = k;
          break;
        }
        lastFit = j;
        x = afterWord;
        if (j >= end) {
          lineEnd = end;
          break;
        }
      }
      AddLine(lineStart, lineEnd);
      i = lineEnd;
      first = false;
    } while (i < end);
  }

  const RealizedFont& font_;
  const UINT format_;
  int tabWidth_ = 8;
  std::string chars_;
  std::vector<unsigned char> marks_;
  std::vector<Line> lines_;
};

int FormatText(DeviceContext& dc, const RealizedFont& font, const char* text, size_t count,
               RECT& rect, UINT format) {
  TextFormatter formatter(font, format);
  formatter.SetText(text, count);
  formatter.BreakLines(rect.right - rect.left);
  const TEXTMETRIC& tm = font.metrics;
  const int lineHeight = tm.tmHeight + (format & DT_EXTERNALLEADING ? tm.tmExternalLeading : 0);
  const int height = lineHeight * static_cast<int>(formatter.lines().size());
  // Measuring only: nothing is painted, and just the right and bottom edges change. The width
  // available for breaking was read from the rectangle before this.
  if (format & DT_CALCRECT) {
    rect.right = static_cast<int16_t>(rect.left + formatter.widest());
    rect.bottom = static_cast<int16_t>(rect.top + height);
    return height;
  }

  // Vertical alignment applies to a single line only.
  int y = rect.top;
  const bool single = format & DT_SINGLELINE;
  if (single && (format & DT_VCENTER)) {
    // In a rectangle from 10 to 40, a 16-pixel line starts at 10 + 14 / 2 = 17, and the function
    // returns 7 + 16 = 23. A line taller than the rectangle starts above its top.
    y = rect.top + (rect.bottom - rect.top - lineHeight) / 2;
  } else if (single && (format & DT_BOTTOM)) {
    y = rect.bottom - lineHeight;
  }
  const auto paintLines = [&] {
    int lineY = y;
    for (const Line& line : formatter.lines()) {
      int x = rect.left;
      if (format & DT_CENTER) {
        x = rect.left + (rect.right - rect.left - line.width) / 2;
      } else if (format & DT_RIGHT) {
        x = rect.right - line.width;
      }
      formatter.Paint(dc, line, x, lineY);
      lineY += lineHeight;
    }
  };
  if (format & DT_NOCLIP) {
    paintLines();
  } else {
    // The clip lasts until the end of this block, so it covers all the lines and is gone before
    // the function returns.
    win::gdi::ScopedClip clip(dc, PixelBox{rect.left, rect.top, rect.right, rect.bottom});
    paintLines();
  }
  // Moved down, the text's height counts from the rectangle's top.
  return single && (format & (DT_VCENTER | DT_BOTTOM)) ? y - rect.top + height : height;
}

}  // namespace

int DrawText(HDC hDC, LPCSTR lpString, int nCount, LPRECT lpRect, UINT uFormat) {
  DeviceContext* dc = win::gdi::FindDC(hDC);
  if (!dc || !lpRect) return 0;
  const RealizedFont* font = dc->realizedFont();
  if (!font) return 0;
  size_t count = 0;
  if (lpString) count = nCount < 0 ? std::strlen(lpString) : static_cast<size_t>(nCount);
  // Reported before formatting, so the rectangle is still the caller's own; DT_CALCRECT may change
  // it afterwards. Calls that only measure are reported as well.
  win::gdi::ObservePrinterCall(*dc, "DrawText",
                               {lpRect->left, lpRect->top, lpRect->right, lpRect->bottom},
                               std::string_view(lpString ? lpString : "", count));
  try {
    // Formatting allocates memory and may throw; the exception stops here and the caller gets 0,
    // as it does without a DC, rectangle or font.
    return FormatText(*dc, *font, lpString ? lpString : "", count, *lpRect, uFormat);
  } catch (...) {
    return 0;
  }
}
