// Where the titles of a menu bar and the items of a pop-up go, and the
// drawing of the bar.
#include <algorithm>

#include "win/gdi/gdi.h"
#include "win/look/painter.h"
#include "win/menus/menu_internal.h"

namespace win::menu {
namespace {

// Turns a menu's items into rectangles and paints the bar from them. Item text is split at the tab
// for pop-ups, so the widest left and right parts set two columns, while a bar title is measured
// whole. Both layout functions start from MeasureMetrics and return one rectangle per item in item
// order, so an index into the rectangles is also an index into the menu. The device context passed
// in must have the font selected that the drawing will use, or the widths will not fit.
std::string LeftText(const std::string& text) { return text.substr(0, text.find('\t')); }

std::string RightText(const std::string& text) {
  size_t tab = text.find('\t');
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

}  // namespace

// tm starts zeroed and both sizes are raised to at least 1, so a failed GetTextMetrics still gives
// usable sizes.
Metrics MeasureMetrics(HDC hdc) {
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  Metrics metrics;
  metrics.charWidth = std::max<int>(1, tm.tmAveCharWidth);
  metrics.textHeight = std::max<int>(1, tm.tmHeight);
  return metrics;
}

std::vector<RECT> BarItemRects(const Menu& menu, HDC hdc, const RECT& strip) {
  Metrics metrics = MeasureMetrics(hdc);
  std::vector<RECT> rects;
  int x = strip.left;
  for (const Item& item : menu.items) {
    // One character width of padding on either side: a 30 pixel text with charWidth 8 gives a
    // title 46 wide, and the next one starts there. Titles may run past the strip; PaintMenuBar
    // cuts them.
    int width = paint::TextWidth(hdc, item.text) + 2 * metrics.charWidth;
    RECT r;
    SetRect(&r, x, strip.top, x + width, strip.bottom);
    rects.push_back(r);
    x += width;
  }
  return rects;
}

PopupLayout LayoutPopup(const Menu& menu, HDC hdc) {
  Metrics metrics = MeasureMetrics(hdc);
  const int itemHeight = metrics.textHeight + 4;
  const int separatorHeight = std::max(3, metrics.textHeight / 2);
  // The left margin leaves room for a check mark, as in every pop-up.
  const int margin = 2 * metrics.charWidth;
  int widestLeft = 0, widestRight = 0;
  for (const Item& item : menu.items) {
    if (IsSeparator(item)) continue;
    widestLeft = std::max(widestLeft, paint::TextWidth(hdc, LeftText(item.text)));
    widestRight = std::max(widestRight, paint::TextWidth(hdc, RightText(item.text)));
  }
  const int gap = widestRight > 0 ? 3 * metrics.charWidth : 0;
  PopupLayout layout;
  layout.textLeft = margin;
  // With charWidth 8, a widest left text of 40 and right text of 48, the margin is 16 and the gap
  // 24, so rightEdge is 16 + 40 + 24 + 48 = 128 and the width 144.
  layout.rightEdge = margin + widestLeft + gap + widestRight;
  layout.width = layout.rightEdge + margin;
  int y = 0;
  for (const Item& item : menu.items) {
    int height = IsSeparator(item) ? separatorHeight : itemHeight;
    RECT r;
    SetRect(&r, 0, y, layout.width, y + height);
    layout.items.push_back(r);
    y += height;
  }
  layout.height = y;
  return layout;
}

void PaintMenuBar(HMENU handle, HDC hdc, const RECT& strip, int hot) {
  paint::MenuBarBackground(hdc, strip);
  const Menu* menu = FindMenu(handle);
  if (menu == nullptr) return;
  std::vector<RECT> rects = BarItemRects(*menu, hdc, strip);
  for (size_t i = 0; i < rects.size(); ++i) {
    RECT r = rects[i];
    // Titles run from left to right, so once one starts beyond the strip the rest do too.
    if (r.left >= strip.right) break;
    r.right = std::min(r.right, strip.right);
    const Item& item = menu->items[i];
    paint::MenuBarItem(hdc, r, item.text, static_cast<int>(i) == hot, IsUnavailable(item));
  }
}

}  // namespace win::menu
