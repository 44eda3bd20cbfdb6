/*
 * Draws controls, frames, menus and scroll-bar parts out of solid rectangles: lines, bevels, discs
 * and single pixels end in Fill, which makes a brush for that one call. Labels take a second path
 * through Text, which sets the DC's colour and background mode, calls DrawText and puts both back.
 * Nothing is remembered between calls, so the caller passes the pressed, checked or active state
 * each time. Later steps paint over earlier ones, so the order of calls within a function is part
 * of the picture: the ground has to be there before the text, which is transparent.
 */
#include "win/look/painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "win/gdi/gdi.h"
#include "win/look/look.h"

namespace win::paint {
namespace {

// A solid brush that lives for one fill.
class SolidBrush {
 public:
  explicit SolidBrush(COLORREF color) : brush_(CreateSolidBrush(color)) {}
  ~SolidBrush() {
    // When CreateSolidBrush fails it gives 0, and there is nothing to delete.
    if (brush_ != 0) DeleteObject(brush_);
  }
  // A copy would delete the same brush a second time.
  SolidBrush(const SolidBrush&) = delete;
  SolidBrush& operator=(const SolidBrush&) = delete;
  HBRUSH get() const { return brush_; }

 private:
  HBRUSH brush_;
};

// Text colour and background mode of a DC, put back when done.
class TextStyleScope {
 public:
  // Both setters return the old value, so saving and changing are one step. Transparent mode keeps
  // the ground already painted visible between the letters.
  TextStyleScope(HDC hdc, COLORREF color)
      : hdc_(hdc), oldColor_(SetTextColor(hdc, color)), oldMode_(SetBkMode(hdc, TRANSPARENT)) {}
  ~TextStyleScope() {
    SetTextColor(hdc_, oldColor_);
    SetBkMode(hdc_, oldMode_);
  }
  TextStyleScope(const TextStyleScope&) = delete;
  TextStyleScope& operator=(const TextStyleScope&) = delete;

 private:
  HDC hdc_;
  COLORREF oldColor_;
  int oldMode_;
};

RECT MakeRect(int left, int top, int right, int bottom) {
  RECT r;
  SetRect(&r, left, top, right, bottom);
  return r;
}

// A d of more than half the width or height turns the rectangle inside out; Fill skips such a
// rectangle, and Frame and Bevel stop at it.
RECT Inset(const RECT& r, int d) {
  return MakeRect(r.left + d, r.top + d, r.right - d, r.bottom - d);
}

int TextHeight(HDC hdc) {
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  return tm.tmHeight;
}

void Pixel(HDC hdc, int x, int y, COLORREF color) {
  Fill(hdc, MakeRect(x, y, x + 1, y + 1), color);
}

}  // namespace

// An index outside the colour table gives 0, which is black.
COLORREF SysColor(int index) { return static_cast<COLORREF>(GetSysColor(index)); }

// Right and bottom are exclusive, which is why a one-pixel line runs from y to y + 1. Empty and
// inverted rectangles are skipped, so callers need not test for parts that have shrunk to nothing.
void Fill(HDC hdc, const RECT& rect, COLORREF color) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  SolidBrush brush(color);
  FillRect(hdc, &rect, brush.get());
}

void HLine(HDC hdc, int x0, int x1, int y, COLORREF color) {
  Fill(hdc, MakeRect(x0, y, x1, y + 1), color);
}

void VLine(HDC hdc, int x, int y0, int y1, COLORREF color) {
  Fill(hdc, MakeRect(x, y0, x + 1, y1), color);
}

void Frame(HDC hdc, const RECT& rect, COLORREF color, int thickness) {
  // Each pass draws a one-pixel ring one step further in. A thickness of 0 draws nothing, which
  // ThickFrame and DialogFrame rely on when they pass thickness - 2.
  for (int i = 0; i < thickness; ++i) {
    RECT r = Inset(rect, i);
    if (r.right <= r.left || r.bottom <= r.top) return;
    HLine(hdc, r.left, r.right, r.top, color);
    HLine(hdc, r.left, r.right, r.bottom - 1, color);
    VLine(hdc, r.left, r.top, r.bottom, color);
    VLine(hdc, r.right - 1, r.top, r.bottom, color);
  }
}

void Bevel(HDC hdc, const RECT& rect, bool raised, int depth) {
  COLORREF light = SysColor(COLOR_BTNHIGHLIGHT);
  COLORREF dark = SysColor(COLOR_BTNSHADOW);
  COLORREF topLeft = raised ? light : dark;
  COLORREF bottomRight = raised ? dark : light;
  for (int i = 0; i < depth; ++i) {
    RECT r = Inset(rect, i);
    // A ring needs two pixels each way, or its light and dark sides would fall on the same line.
    if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
    // Bottom and right first, so the top-left colour owns the shared corner
    // pixels at the top right and bottom left, as the classic bevel does.
    HLine(hdc, r.left + 1, r.right, r.bottom - 1, bottomRight);
    VLine(hdc, r.right - 1, r.top + 1, r.bottom, bottomRight);
    HLine(hdc, r.left, r.right - 1, r.top, topLeft);
    VLine(hdc, r.left, r.top, r.bottom - 1, topLeft);
  }
}

std::string StripMnemonic(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The pair "&&" is used up whole and leaves one '&', so "R&&D &Plan" becomes "R&D Plan". A
    // single '&' at the very end is dropped as well.
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

char MnemonicOf(const std::string& text) {
  // The loop stops one short of the end, so a trailing '&' marks no letter. Skipping both halves
  // of "&&" keeps the second from being taken for a marker: "R&&D &Plan" gives 'P'.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    // toupper is undefined for negative values, which a plain char can hold for accented letters,
    // hence the cast to unsigned char.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

int TextWidth(HDC hdc, const std::string& text) {
  std::string plain = StripMnemonic(text);
  if (plain.empty()) return 0;
  // GetTextExtent packs the width into the low word and the height into the high word.
  return LOWORD(GetTextExtent(hdc, plain.c_str(), static_cast<int>(plain.size())));
}

std::string OneLineBreak(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // The '\n' of a pair is stepped over so that it does not count twice: "a\r\nb\rc" becomes
      // "a\nb\nc".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// rect is a copy, so whatever DrawText writes back to it does not reach the caller. The DC's old
// colour and mode return only after DrawText has given its result.
int Text(HDC hdc, const std::string& text, RECT rect, UINT format, COLORREF color) {
  TextStyleScope style(hdc, color);
  // Lines may end in "\r\n", "\n" or "\r"; DrawText is handed plain "\n".
  std::string lines = (format & DT_SINGLELINE) ? text : OneLineBreak(text);
  return DrawText(hdc, lines.c_str(), static_cast<int>(lines.size()), &rect, format);
}

int GrayText(HDC hdc, const std::string& text, RECT rect, UINT format) {
  return Text(hdc, text, rect, format, SysColor(COLOR_GRAYTEXT));
}

void PushButton(HDC hdc, const RECT& rect, const std::string& text, unsigned look) {
  // With a frame on both sides, anything under 4 pixels leaves no room for a face.
  if (rect.right - rect.left < 4 || rect.bottom - rect.top < 4) return;
  COLORREF frame = SysColor(COLOR_WINDOWFRAME);
  // The rounded corners show what is behind the button: a window background.
  COLORREF behind = SysColor(COLOR_WINDOW);
  Pixel(hdc, rect.left, rect.top, behind);
  Pixel(hdc, rect.right - 1, rect.top, behind);
  Pixel(hdc, rect.left, rect.bottom - 1, behind);
  Pixel(hdc, rect.right - 1, rect.bottom - 1, behind);
  // The four lines stop one pixel short of the corners, so the corner pixels painted above survive
  // and the outline looks rounded.
  HLine(hdc, rect.left + 1, rect.right - 1, rect.top, frame);
  HLine(hdc, rect.left + 1, rect.right - 1, rect.bottom - 1, frame);
  VLine(hdc, rect.left, rect.top + 1, rect.bottom - 1, frame);
  VLine(hdc, rect.right - 1, rect.top + 1, rect.bottom - 1, frame);
  RECT inner = Inset(rect, 1);
  if (look & kButtonDefault) {
    Frame(hdc, inner, frame);
    // The second frame takes its pixel from the inside, so face, bevel, label and focus limits all
    // move in with it.
    inner = Inset(inner, 1);
  }
  Fill(hdc, inner, SysColor(COLOR_BTNFACE));
  RECT textRect = inner;
  if (look & kButtonPressed) {
    HLine(hdc, inner.left, inner.right, inner.top, SysColor(COLOR_BTNSHADOW));
    VLine(hdc, inner.left, inner.top, inner.bottom, SysColor(COLOR_BTNSHADOW));
    // The label moves along with the dark top and left edges, and the focus rectangle follows
    // because it is centred on textRect.
    OffsetRect(&textRect, 2, 2);
  } else {
    Bevel(hdc, inner, true, 2);
  }
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (look & kButtonDisabled) {
    GrayText(hdc, text, textRect, format);
  } else {
    Text(hdc, text, textRect, format, SysColor(COLOR_BTNTEXT));
  }
  if ((look & kButtonFocused) && !text.empty()) {
    int width = TextWidth(hdc, text);
    int height = TextHeight(hdc);
    int cx = (textRect.left + textRect.right) / 2;
    int cy = (textRect.top + textRect.bottom) / 2;
    // The right edge is the left one plus width, not cx + width / 2, so an odd width loses no
    // pixel: 25 runs from cx - 14 to cx + 15, which is 25 plus 2 on each side.
    RECT focus = MakeRect(cx - width / 2 - 2, cy - height / 2 - 1, cx - width / 2 + width + 2,
                          cy - height / 2 + height + 1);
    // Two pixels in from inner is the face inside the raised bevel; a label wider than the button
    // would otherwise put the focus rectangle across its edges.
    RECT bounds = Inset(inner, 2);
    IntersectRect(&focus, &focus, &bounds);
    DrawFocusRect(hdc, &focus);
  }
}

// The square follows the font within limits: a height of 13 gives 10, while 10 is held at 9 and 20
// at 13.
int CheckBoxSide(int textHeight) { return std::clamp(textHeight - 3, 9, 13); }

// The label keeps a narrow gap after the square, as on Windows, so that a
// label sized in average character widths is not pushed out of its box.
int CheckBoxTextLeft(int textHeight) { return CheckBoxSide(textHeight) + 4; }

void CheckBoxSquare(HDC hdc, const RECT& square, bool checked, bool pressed) {
  COLORREF frame = SysColor(COLOR_WINDOWFRAME);
  Fill(hdc, square, SysColor(COLOR_WINDOW));
  Frame(hdc, square, frame, pressed ? 2 : 1);
  if (!checked) return;
  // The check is a cross from corner to corner, inside the frame.
  int side = std::min(square.right - square.left, square.bottom - square.top);
  // Starting at 2 and ending before side - 2 keeps the cross clear of the frame even when it is
  // two pixels thick. For a side of 13, i runs from 2 to 10 and both strokes meet in the middle
  // pixel at 6.
  for (int i = 2; i < side - 2; ++i) {
    Pixel(hdc, square.left + i, square.top + i, frame);
    Pixel(hdc, square.left + side - 1 - i, square.top + i, frame);
  }
}

void CheckBox(HDC hdc, const RECT& rect, const std::string& text, bool checked, unsigned look,
              COLORREF background) {
  // The whole control is wiped first because the label is drawn transparently; an earlier label or
  // focus rectangle would show through.
  Fill(hdc, rect, background);
  int height = TextHeight(hdc);
  int side = CheckBoxSide(height);
  int top = rect.top + (rect.bottom - rect.top - side) / 2;
  RECT square = MakeRect(rect.left, top, rect.left + side, top + side);
  CheckBoxSquare(hdc, square, checked, (look & kButtonPressed) != 0);
  RECT textRect = MakeRect(rect.left + CheckBoxTextLeft(height), rect.top, rect.right, rect.bottom);
  UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  if (look & kButtonDisabled) {
    GrayText(hdc, text, textRect, format);
  } else {
    Text(hdc, text, textRect, format, SysColor(COLOR_WINDOWTEXT));
  }
  if ((look & kButtonFocused) && !text.empty()) {
    int cy = (rect.top + rect.bottom) / 2;
    RECT focus = MakeRect(textRect.left - 1, cy - height / 2 - 1,
                          textRect.left + TextWidth(hdc, text) + 1, cy - height / 2 + height + 1);
    // A label too long for the control must not carry its focus rectangle outside it.
    IntersectRect(&focus, &focus, &rect);
    DrawFocusRect(hdc, &focus);
  }
}

int RadioButtonSide(int textHeight) { return std::clamp(textHeight - 2, 10, 14); }

namespace {

// A filled disc of diameter `side` whose bounding square starts at left, top:
// each row is the span of the circle through that row's centre.
void Disc(HDC hdc, int left, int top, int side, COLORREF color) {
  // RadioButtonCircle takes the ring off both sides, so a small square can leave an inner disc of
  // no size.
  if (side <= 0) return;
  const double radius = side / 2.0;
  for (int row = 0; row < side; ++row) {
    // Rows are measured at their centres. For a side of 10 the radius is 5; row 0 has dy -4.5 and
    // half about 2.18, giving pixels 3 to 6, while row 4 has half about 4.97 and spans all ten.
    const double dy = row + 0.5 - radius;
    const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
    const int from = static_cast<int>(std::lround(radius - half));
    const int to = static_cast<int>(std::lround(radius + half));
    if (to > from) HLine(hdc, left + from, left + to, top + row, color);
  }
}

}  // namespace

void RadioButtonCircle(HDC hdc, const RECT& square, bool checked, bool pressed) {
  const int side = std::min(square.right - square.left, square.bottom - square.top);
  const COLORREF frame = SysColor(COLOR_WINDOWFRAME);
  const int ring = pressed ? 2 : 1;
  Disc(hdc, square.left, square.top, side, frame);
  // The ring is what the smaller window-coloured disc leaves of the larger one, so the big disc
  // has to come first and the dot last.
  Disc(hdc, square.left + ring, square.top + ring, side - 2 * ring, SysColor(COLOR_WINDOW));
  if (!checked) return;
  // A side of 14 gives a dot of 8 with an inset of 3. Taking off an even number keeps the dot
  // exactly centred.
  const int dot = std::max(2, side - 6);
  const int inset = (side - dot) / 2;
  Disc(hdc, square.left + inset, square.top + inset, dot, frame);
}

void RadioButton(HDC hdc, const RECT& rect, const std::string& text, bool checked, unsigned look,
                 COLORREF background) {
  Fill(hdc, rect, background);
  const int height = TextHeight(hdc);
  const int side = RadioButtonSide(height);
  const int top = rect.top + (rect.bottom - rect.top - side) / 2;
  RadioButtonCircle(hdc, MakeRect(rect.left, top, rect.left + side, top + side), checked,
                    (look & kButtonPressed) != 0);
  // The gap grows with the circle, unlike the check box's fixed 4 pixels: a side of 14 puts the
  // label at 23.
  RECT textRect = MakeRect(rect.left + side + side / 2 + 2, rect.top, rect.right, rect.bottom);
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  if (look & kButtonDisabled) {
    GrayText(hdc, text, textRect, format);
  } else {
    Text(hdc, text, textRect, format, SysColor(COLOR_WINDOWTEXT));
  }
  if ((look & kButtonFocused) && !text.empty()) {
    const int cy = (rect.top + rect.bottom) / 2;
    RECT focus = MakeRect(textRect.left - 1, cy - height / 2 - 1,
                          textRect.left + TextWidth(hdc, text) + 1, cy - height / 2 + height + 1);
    IntersectRect(&focus, &focus, &rect);
    DrawFocusRect(hdc, &focus);
  }
}

void GroupBox(HDC hdc, const RECT& rect, const std::string& text, bool disabled,
              COLORREF background) {
  const int height = TextHeight(hdc);
  // The top line runs through the middle of the caption's first line.
  const int lineY = rect.top + height / 2;
  const COLORREF line = SysColor(COLOR_WINDOWFRAME);
  // The caption's strip is drawn afresh, so a shorter caption leaves none
  // of a longer one behind; nothing is meant to lie there.
  Fill(hdc,
       MakeRect(rect.left, rect.top, rect.right, std::min<int>(rect.bottom, rect.top + height)),
       background);
  // The frame is drawn unbroken and the caption's background then cuts the gap into its top line,
  // so the caption must come after it.
  Frame(hdc, MakeRect(rect.left, lineY, rect.right, rect.bottom), line);
  if (text.empty()) return;
  const int indent = std::max(4, height / 2);
  const int width = TextWidth(hdc, text);
  // For a height of 16 and a text width of 40 the gap runs from 8 to 52 and the text starts at 10,
  // leaving 2 pixels on each side. A narrow box cuts the gap off at its right indent.
  const int right = std::min<int>(rect.right - indent, rect.left + indent + width + 4);
  RECT caption = MakeRect(rect.left + indent, rect.top, right, rect.top + height);
  Fill(hdc, caption, background);
  caption.left += 2;
  const UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE;
  if (disabled) {
    GrayText(hdc, text, caption, format);
  } else {
    Text(hdc, text, caption, format, SysColor(COLOR_WINDOWTEXT));
  }
}

void PageIcon(HDC hdc, const RECT& rect, bool landscape) {
  const int areaW = rect.right - rect.left;
  const int areaH = rect.bottom - rect.top;
  // A letter-shaped sheet, 17 by 22, as large as the rectangle allows.
  int shortSide = std::min(landscape ? areaH : areaW, (landscape ? areaW : areaH) * 17 / 22);
  // An upright sheet in 32 by 32 gets a short side of 24 (32 * 17 / 22) and a long side of 31. The
  // minimum of 8 wins over the rectangle, so in a tiny one the sheet can stick out.
  shortSide = std::max(shortSide, 8);
  const int longSide = shortSide * 22 / 17;
  const int w = landscape ? longSide : shortSide;
  const int h = landscape ? shortSide : longSide;
  const int left = rect.left + (areaW - w) / 2;
  const int top = rect.top + (areaH - h) / 2;
  const COLORREF ink = SysColor(COLOR_WINDOWFRAME);
  const int fold = std::max(3, shortSide / 4);
  Fill(hdc, MakeRect(left, top, left + w, top + h), SysColor(COLOR_WINDOW));
  // Outline with the top right corner cut off, and the fold's two edges.
  HLine(hdc, left, left + w - fold, top, ink);
  VLine(hdc, left, top, top + h, ink);
  HLine(hdc, left, left + w, top + h - 1, ink);
  VLine(hdc, left + w - 1, top + fold, top + h, ink);
  // The diagonal joins the end of the shortened top line to the start of the shortened right edge;
  // the next two lines close the triangle of the fold.
  for (int i = 0; i < fold; ++i) Pixel(hdc, left + w - fold + i, top + i, ink);
  VLine(hdc, left + w - fold, top, top + fold, ink);
  HLine(hdc, left + w - fold, left + w, top + fold, ink);
  // Lines of text run along the sheet's width as it is held.
  const int margin = std::max(2, shortSide / 6);
  const int step = std::max(2, shortSide / 7);
  // Text starts below the fold so that it never crosses it. A sheet 24 by 31 has a fold of 6, a
  // step of 3 and a margin of 4, which gives rows 9, 12 and so on to 24.
  for (int y = top + fold + step; y < top + h - margin; y += step) {
    HLine(hdc, left + margin, left + w - margin, y, SysColor(COLOR_BTNSHADOW));
  }
}

void ThickFrame(HDC hdc, const RECT& outer, int thickness, bool active, int cornerLength) {
  COLORREF line = SysColor(COLOR_WINDOWFRAME);
  if (thickness <= 0) return;
  Frame(hdc, outer, line);
  // A thickness of 4 gives one pixel of line, two of border colour and one of line. At 2 the lines
  // touch with no band between, and at 1 only the outer line is left.
  if (thickness >= 2) {
    Frame(hdc, Inset(outer, 1), SysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER),
          thickness - 2);
    Frame(hdc, Inset(outer, thickness - 1), line);
  }
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  // On a window this small the notches of opposite corners would meet or cross, so none are drawn.
  if (cornerLength <= 0 || width <= 2 * cornerLength || height <= 2 * cornerLength) return;
  // Notches across the band mark where the sizing corners begin.
  for (int x : {outer.left + cornerLength, outer.right - 1 - cornerLength}) {
    VLine(hdc, x, outer.top, outer.top + thickness, line);
    VLine(hdc, x, outer.bottom - thickness, outer.bottom, line);
  }
  for (int y : {outer.top + cornerLength, outer.bottom - 1 - cornerLength}) {
    HLine(hdc, outer.left, outer.left + thickness, y, line);
    HLine(hdc, outer.right - thickness, outer.right, y, line);
  }
}

// Built in layers like ThickFrame, but the band takes the caption colours and there are no sizing
// notches.
void DialogFrame(HDC hdc, const RECT& outer, int thickness, bool active) {
  COLORREF line = SysColor(COLOR_WINDOWFRAME);
  if (thickness <= 0) return;
  Frame(hdc, outer, line);
  if (thickness >= 2) {
    Frame(hdc, Inset(outer, 1), SysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION),
          thickness - 2);
    Frame(hdc, Inset(outer, thickness - 1), line);
  }
}

void ThinBorder(HDC hdc, const RECT& outer) { Frame(hdc, outer, SysColor(COLOR_WINDOWFRAME)); }

void CaptionBar(HDC hdc, const RECT& bar, const std::string& text, bool active,
                const RECT& sysMenuBox) {
  Fill(hdc, bar, SysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  RECT textRect = bar;
  if (!IsRectEmpty(&sysMenuBox)) {
    Fill(hdc, sysMenuBox, SysColor(COLOR_BTNFACE));
    VLine(hdc, sysMenuBox.right, sysMenuBox.top, sysMenuBox.bottom, SysColor(COLOR_WINDOWFRAME));
    // The box shows a bar like a space bar, the key that opens the menu.
    int w = sysMenuBox.right - sysMenuBox.left;
    int h = sysMenuBox.bottom - sysMenuBox.top;
    // A box 20 wide and 20 high gets a bar 12 wide, starting 4 from the left and covering rows 9
    // to 11. The dark lines below and to the right lie one pixel off, as its shadow.
    int barWidth = std::max(3, w * 3 / 5);
    int left = sysMenuBox.left + (w - barWidth) / 2;
    int top = sysMenuBox.top + h / 2 - 1;
    Fill(hdc, MakeRect(left, top, left + barWidth, top + 3), SysColor(COLOR_BTNHIGHLIGHT));
    HLine(hdc, left + 1, left + barWidth + 1, top + 3, SysColor(COLOR_WINDOWFRAME));
    VLine(hdc, left + barWidth, top + 1, top + 3, SysColor(COLOR_WINDOWFRAME));
    // The title is centred in what is left beyond the box and its dividing line, not in the whole
    // bar.
    textRect.left = sysMenuBox.right + 1;
  }
  // DT_NOPREFIX makes an '&' in a title show as itself instead of underlining the next letter.
  Text(hdc, text, textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
       SysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
}

void MenuBarBackground(HDC hdc, const RECT& strip) { Fill(hdc, strip, SysColor(COLOR_MENU)); }

void MenuBarItem(HDC hdc, const RECT& item, const std::string& text, bool hot, bool grayed) {
  Fill(hdc, item, SysColor(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
  // Gray wins over hot: a grayed item under the highlight keeps its gray text on the highlight
  // ground.
  COLORREF color =
      grayed ? SysColor(COLOR_GRAYTEXT) : SysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  Text(hdc, text, item, DT_CENTER | DT_VCENTER | DT_SINGLELINE, color);
}

void PopupBackground(HDC hdc, const RECT& rect) { Fill(hdc, rect, SysColor(COLOR_MENU)); }

void PopupItem(HDC hdc, const RECT& item, const std::string& text, bool highlighted, bool grayed,
               bool checked, int textLeft, int rightEdge) {
  Fill(hdc, item, SysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_MENU));
  COLORREF color = grayed ? SysColor(COLOR_GRAYTEXT)
                          : SysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  size_t tab = text.find('\t');
  // Without a tab, find gives npos and substr takes the whole text.
  std::string left = text.substr(0, tab);
  UINT format = DT_VCENTER | DT_SINGLELINE;
  RECT leftRect = MakeRect(textLeft, item.top, rightEdge, item.bottom);
  // Both halves share this rectangle and differ only in alignment, so it must be wide enough to
  // hold them side by side.
  Text(hdc, left, leftRect, format | DT_LEFT, color);
  if (tab != std::string::npos) {
    Text(hdc, text.substr(tab + 1), leftRect, format | DT_RIGHT, color);
  }
  if (checked) {
    // A small tick in the margin left of the text.
    int cx = item.left + (textLeft - item.left) / 2;
    int cy = (item.top + item.bottom) / 2;
    // Two strokes make the tick, each column two pixels high: three columns step down from cx - 3,
    // then five step up from cx to cx + 4. The text margin must leave room for these eight
    // columns.
    for (int i = 0; i < 3; ++i) VLine(hdc, cx - 3 + i, cy - 1 + i, cy + 1 + i, color);
    for (int i = 0; i < 5; ++i) VLine(hdc, cx + i, cy + 1 - i, cy + 3 - i, color);
  }
}

void PopupSeparator(HDC hdc, const RECT& item) {
  Fill(hdc, item, SysColor(COLOR_MENU));
  HLine(hdc, item.left, item.right, (item.top + item.bottom) / 2, SysColor(COLOR_MENUTEXT));
}

void ScrollArrow(HDC hdc, const RECT& rect, Arrow direction, bool pressed, bool disabled) {
  Fill(hdc, rect, SysColor(COLOR_BTNFACE));
  Frame(hdc, rect, SysColor(COLOR_WINDOWFRAME));
  RECT inner = Inset(rect, 1);
  int shift = 0;
  if (pressed) {
    HLine(hdc, inner.left, inner.right, inner.top, SysColor(COLOR_BTNSHADOW));
    VLine(hdc, inner.left, inner.top, inner.bottom, SysColor(COLOR_BTNSHADOW));
    // The triangle moves one pixel right and down with the pressed face.
    shift = 1;
  } else {
    Bevel(hdc, inner, true, 1);
  }
  COLORREF color = SysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  int w = inner.right - inner.left;
  int h = inner.bottom - inner.top;
  // An inside of 14 by 14 gives 4 rows; for Up they run from the tip at cy - 2 to a base of 7
  // pixels at cy + 1. At least 2 rows are kept so that the direction can still be seen.
  int size = std::max(2, std::min(w, h) / 3);  // rows of the triangle
  int cx = inner.left + w / 2 + shift;
  int cy = inner.top + h / 2 + shift;
  // Row i of the triangle, counted from its tip, is 2i+1 pixels long.
  for (int i = 0; i < size; ++i) {
    int half = i;
    switch (direction) {
      case Arrow::Up:
        HLine(hdc, cx - half, cx + half + 1, cy - size / 2 + i, color);
        break;
      case Arrow::Down:
        HLine(hdc, cx - half, cx + half + 1, cy + size / 2 - i, color);
        break;
      case Arrow::Left:
        VLine(hdc, cx - size / 2 + i, cy - half, cy + half + 1, color);
        break;
      case Arrow::Right:
        VLine(hdc, cx + size / 2 - i, cy - half, cy + half + 1, color);
        break;
    }
  }
}

void ScrollThumb(HDC hdc, const RECT& rect) {
  Fill(hdc, rect, SysColor(COLOR_BTNFACE));
  Frame(hdc, rect, SysColor(COLOR_WINDOWFRAME));
  Bevel(hdc, Inset(rect, 1), true, 1);
}

void ScrollTrack(HDC hdc, const RECT& rect, bool pressed) {
  // While pressed, the track takes the frame colour in place of the scroll-bar colour.
  Fill(hdc, rect, pressed ? SysColor(COLOR_WINDOWFRAME) : SysColor(COLOR_SCROLLBAR));
}

}  // namespace win::paint
