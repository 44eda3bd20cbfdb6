// The "listbox" window class: a single-selection list of strings, in one
// column with a vertical scroll bar or in columns side by side with a
// horizontal one. The scroll bars are drawn inside the client area.
//
// Rows are one font height (tmHeight) high. The window keeps the size it was
// given rather than shrinking to whole rows: scrolling counts whole rows
// only, and a row cut off at the bottom is scrolled fully into view when it
// is chosen.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "win/controls/controls.h"
#include "win/controls/listbox_edit.h"
#include "win/controls/listbox_edit_support.h"
#include "win/controls/listbox_layout.h"
#include "win/controls/listbox_order.h"
#include "win/controls/listbox_scrollbar.h"
#include "win/look/painter.h"

namespace win::controls {
namespace {

using listbox::BarGeometry;
using listbox::BarPart;
using listbox::Layout;

// Text starts this far right of an item's left edge.
constexpr int kTextIndent = 2;
// Until LB_SETCOLUMNWIDTH says otherwise, a column is this many average
// character widths wide.
constexpr int kDefaultColumnChars = 15;

// What the held mouse button acts on: Items selects as it moves, Bar is a pressed arrow or page
// area, and Thumb scrolls with the mouse.
enum class Drag { None, Items, Bar, Thumb };

// The state of one list box window. The selection and the caret are separate: clearing the
// selection leaves the caret where it was, so the keyboard carries on from there.
struct ListBox {
  std::vector<std::string> items;
  int selected = -1;  // LB_ERR: nothing selected
  int caret = -1;     // the item with the focus rectangle; -1 before any
  // Index of the first item shown. Changes to it go through ClampTop or TopShowing, or reset it to
  // 0.
  int top = 0;
  HFONT font = 0;
  int itemHeight = 1;
  int aveCharWidth = 1;
  int columnWidth = 1;
  // Once set, a font change no longer recomputes columnWidth.
  bool columnWidthSet = false;
  bool focused = false;
  bool redraw = true;
  Drag drag = Drag::None;
  bool dragVertical = true;  // which bar a Bar or Thumb drag holds
  BarPart pressed = BarPart::None;
  int thumbGrab = 0;  // mouse offset from the thumb's leading edge
};

// Owns the state of the live windows. ListBoxWndProc adds an entry at creation and erases it on
// WM_NCDESTROY, so a pointer from Find must not be used after a call that may have destroyed the
// window.
std::unordered_map<HWND, std::unique_ptr<ListBox>>& Table() {
  static std::unordered_map<HWND, std::unique_ptr<ListBox>> table;
  return table;
}

ListBox* Find(HWND hwnd) {
  auto it = Table().find(hwnd);
  return it == Table().end() ? nullptr : it->second.get();
}

LONG Style(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE); }
int Count(const ListBox& lb) { return static_cast<int>(lb.items.size()); }
bool ValidIndex(const ListBox& lb, int i) { return i >= 0 && i < Count(lb); }

// Has to run again after each font change. Metrics of zero or less become 1, so the layout never
// gets an empty row or a zero default column width.
void MeasureFont(HWND hwnd, ListBox& lb) {
  const TEXTMETRIC tm = FontMetrics(hwnd, lb.font);
  lb.itemHeight = tm.tmHeight > 0 ? tm.tmHeight : 1;
  lb.aveCharWidth = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 1;
  if (!lb.columnWidthSet) lb.columnWidth = kDefaultColumnChars * lb.aveCharWidth;
}

// Computed afresh from the client size, style, font metrics and item count, with nothing cached. A
// caller that changes one of these must ask for a new layout afterwards.
Layout CurrentLayout(HWND hwnd, const ListBox& lb) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  const LONG style = Style(hwnd);
  listbox::LayoutInput in;
  in.clientWidth = rc.right - rc.left;
  in.clientHeight = rc.bottom - rc.top;
  in.itemHeight = lb.itemHeight;
  in.count = Count(lb);
  in.columnWidth = lb.columnWidth;
  in.multiColumn = (style & LBS_MULTICOLUMN) != 0;
  // The two bars exclude each other: the multi-column style decides which scroll style counts, and
  // the other is ignored.
  in.verticalBar = !in.multiColumn && (style & WS_VSCROLL);
  in.horizontalBar = in.multiColumn && (style & WS_HSCROLL);
  in.barAlways = (style & LBS_DISABLENOSCROLL) != 0;
  in.barWidth = GetSystemMetrics(SM_CXVSCROLL);
  in.barHeight = GetSystemMetrics(SM_CYHSCROLL);
  return listbox::ComputeLayout(in);
}

// The bar works in scroll positions, not item indexes. ScrollPosition converts the top index for
// display, and TopFromScrollPosition converts back when the user scrolls.
BarGeometry VerticalBar(const Layout& layout, int top) {
  return listbox::ComputeBar(layout.vbar, true, layout.vbarEnabled,
                             listbox::ScrollPosition(layout, top), listbox::ScrollRange(layout),
                             GetSystemMetrics(SM_CYVSCROLL), GetSystemMetrics(SM_CYVTHUMB));
}

BarGeometry HorizontalBar(const Layout& layout, int top) {
  return listbox::ComputeBar(layout.hbar, false, layout.hbarEnabled,
                             listbox::ScrollPosition(layout, top), listbox::ScrollRange(layout),
                             GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CXHTHUMB));
}

// While redraw is off, state still changes but nothing is invalidated; WM_SETREDRAW repaints once
// it is turned on again. The background is not erased, because painting fills it.
void Repaint(HWND hwnd, const ListBox& lb) {
  if (lb.redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

// Keeps the top index valid after the items or the size changed.
void Settle(HWND hwnd, ListBox& lb) {
  lb.top = listbox::ClampTop(CurrentLayout(hwnd, lb), lb.top);
  Repaint(hwnd, lb);
}

void ScrollTo(HWND hwnd, ListBox& lb, int top) {
  const int clamped = listbox::ClampTop(CurrentLayout(hwnd, lb), top);
  // The comparison uses the clamped value, so scrolling further at either end causes no repaint.
  if (clamped == lb.top) return;
  lb.top = clamped;
  Repaint(hwnd, lb);
}

// Selects an item (or nothing, with -1) and brings it into view.
void SetSelection(HWND hwnd, ListBox& lb, int index) {
  // The index is not checked here: callers pass -1 or a valid one. No notification is sent either,
  // so selections made by message stay silent and ChooseByUser adds the report.
  lb.selected = index;
  if (index >= 0) {
    lb.caret = index;
    lb.top = listbox::TopShowing(CurrentLayout(hwnd, lb), lb.top, index);
  }
  Repaint(hwnd, lb);
}

// The user chose an item. A click reports even an unchanged selection, a
// key only a real change.
void ChooseByUser(HWND hwnd, ListBox& lb, int index, bool reportUnchanged) {
  // Must be worked out before SetSelection overwrites the old selection. The report goes last, so
  // a parent that queries the list from its handler sees the new state.
  const bool changed = index != lb.selected;
  SetSelection(hwnd, lb, index);
  if ((changed || reportUnchanged) && (Style(hwnd) & LBS_NOTIFY)) NotifyParent(hwnd, LBN_SELCHANGE);
}

// ---- items ----

int InsertAt(HWND hwnd, ListBox& lb, int index, const char* text) {
  lb.items.insert(lb.items.begin() + index, text ? text : "");
  // Keeps both indexes on the same items: inserting at 2 moves a selection at 2 to 3 and leaves
  // one at 1 alone. An index of -1 stays -1, since the insertion index is never negative.
  if (lb.selected >= index) ++lb.selected;
  if (lb.caret >= index) ++lb.caret;
  Settle(hwnd, lb);
  return index;
}

LRESULT DeleteAt(HWND hwnd, ListBox& lb, int index) {
  if (!ValidIndex(lb, index)) return LB_ERR;
  lb.items.erase(lb.items.begin() + index);
  if (lb.selected == index)
    lb.selected = -1;
  else if (lb.selected > index)
    --lb.selected;
  // If the caret's own item goes, the caret stays put and lands on the item that followed. At the
  // end it steps back: deleting item 2 of three leaves a count of 2 and moves the caret from 2 to
  // 1. Deleting the sole item gives -1.
  if (lb.caret > index || lb.caret >= Count(lb)) --lb.caret;
  Settle(hwnd, lb);
  return Count(lb);
}

void ResetContent(HWND hwnd, ListBox& lb) {
  lb.items.clear();
  lb.selected = -1;
  lb.caret = -1;
  lb.top = 0;
  Repaint(hwnd, lb);
}

// No buffer size is passed, so the caller must provide room for the LB_GETTEXTLEN result plus one
// byte. The terminator is written separately because std::string::copy adds none.
LRESULT CopyText(const ListBox& lb, int index, LPARAM lParam) {
  char* buffer = LParamTo<char>(lParam);
  if (!ValidIndex(lb, index) || !buffer) return LB_ERR;
  const std::string& text = lb.items[static_cast<size_t>(index)];
  text.copy(buffer, text.size());
  buffer[text.size()] = '\0';
  return static_cast<LRESULT>(text.size());
}

// ---- painting ----

void PaintItems(HDC hdc, HWND hwnd, const ListBox& lb, const Layout& layout) {
  // The whole area is filled first, including the part below the last item, since WM_ERASEBKGND
  // leaves the old pixels in place.
  paint::Fill(hdc, layout.items, paint::SysColor(COLOR_WINDOW));
  const bool enabled = IsWindowEnabled(hwnd);
  for (int i = lb.top; i < Count(lb); ++i) {
    const RECT item = listbox::ItemRect(layout, lb.top, i);
    // With several columns, an item below the bottom edge does not end the loop, as a later one
    // may start the next column at the top. The right edge ends it there.
    if (item.top >= layout.items.bottom && !layout.multiColumn) break;
    if (item.left >= layout.items.right) break;
    RECT textRect = item;
    textRect.left = static_cast<int16_t>(textRect.left + kTextIndent);
    const UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    const std::string& text = lb.items[static_cast<size_t>(i)];
    // A disabled list shows its selected item gray like the rest, without the highlight.
    if (!enabled) {
      paint::GrayText(hdc, text, textRect, format);
    } else if (i == lb.selected) {
      paint::Fill(hdc, item, paint::SysColor(COLOR_HIGHLIGHT));
      paint::Text(hdc, text, textRect, format, paint::SysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      paint::Text(hdc, text, textRect, format, paint::SysColor(COLOR_WINDOWTEXT));
    }
  }
  // Before any item has been the caret, the focus rectangle is shown on the first one. An empty
  // list shows none.
  if (lb.focused && Count(lb) > 0) {
    const RECT focus = listbox::ItemRect(layout, lb.top, lb.caret >= 0 ? lb.caret : 0);
    RECT shown;
    // The intersection only tests whether the item is in view; the rectangle drawn is the item's
    // full one.
    if (IntersectRect(&shown, &focus, &layout.items)) DrawFocusRect(hdc, &focus);
  }
}

void OnPaint(HWND hwnd, const ListBox& lb) {
  ControlPaint paint(hwnd, lb.font);
  const Layout layout = CurrentLayout(hwnd, lb);
  PaintItems(paint.get(), hwnd, lb, layout);
  // A part is drawn pressed only on the bar being held. A Thumb drag passes None, so the thumb
  // keeps its normal look. Both bars are drawn after the items, over any item that sticks out of
  // the list area.
  const bool holdsV = lb.drag == Drag::Bar && lb.dragVertical;
  const bool holdsH = lb.drag == Drag::Bar && !lb.dragVertical;
  if (layout.vbarShown)
    listbox::DrawBar(paint.get(), VerticalBar(layout, lb.top), holdsV ? lb.pressed : BarPart::None);
  if (layout.hbarShown)
    listbox::DrawBar(paint.get(), HorizontalBar(layout, lb.top),
                     holdsH ? lb.pressed : BarPart::None);
}

// ---- mouse ----

void ScrollByPart(HWND hwnd, ListBox& lb, const Layout& layout, BarPart part) {
  // The target may lie beyond either end, such as -1 for LineBack at position 0; ScrollTo clamps
  // the top index that results.
  const int position = listbox::ScrollPosition(layout, lb.top);
  const int page = listbox::ScrollPage(layout);
  int target = position;
  switch (part) {
    case BarPart::LineBack:
      target = position - 1;
      break;
    case BarPart::LineForward:
      target = position + 1;
      break;
    case BarPart::PageBack:
      target = position - page;
      break;
    case BarPart::PageForward:
      target = position + page;
      break;
    default:
      return;
  }
  ScrollTo(hwnd, lb, listbox::TopFromScrollPosition(layout, target));
}

// Returns true when a bar took the click, even a disabled one, so that OnButtonDown does not go on
// to select an item.
bool PressBar(HWND hwnd, ListBox& lb, const Layout& layout, POINT pt) {
  for (bool vertical : {true, false}) {
    if (vertical ? !layout.vbarShown : !layout.hbarShown) continue;
    const BarGeometry bar = vertical ? VerticalBar(layout, lb.top) : HorizontalBar(layout, lb.top);
    const RECT& r = bar.bar;
    if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) continue;
    const BarPart part = listbox::HitBar(bar, pt);
    if (part == BarPart::None) return true;  // a disabled bar takes the click and does nothing
    // Capture keeps mouse moves and the button release coming here when the pointer leaves the
    // window.
    SetCapture(hwnd);
    lb.dragVertical = vertical;
    lb.pressed = part;
    if (part == BarPart::Thumb) {
      lb.drag = Drag::Thumb;
      // Keeps the thumb from jumping to the pointer: pressing at y = 46 on a thumb whose top is 40
      // stores 6, and moving to y = 60 then puts its top edge at 54.
      lb.thumbGrab = vertical ? pt.y - bar.thumb.top : pt.x - bar.thumb.left;
    } else {
      lb.drag = Drag::Bar;
      // The press itself scrolls one step, and OnMouseMove does nothing for a Bar drag. The
      // repaint below is needed even when the list could not scroll, to show the pressed part.
      ScrollByPart(hwnd, lb, layout, part);
    }
    Repaint(hwnd, lb);
    return true;
  }
  return false;
}

void DragThumb(HWND hwnd, ListBox& lb, POINT pt) {
  const Layout layout = CurrentLayout(hwnd, lb);
  const BarGeometry bar =
      lb.dragVertical ? VerticalBar(layout, lb.top) : HorizontalBar(layout, lb.top);
  // Derived from the current mouse position rather than added to the last one, so rounding to
  // whole scroll positions does not build up during a drag.
  const int edge = (lb.dragVertical ? pt.y : pt.x) - lb.thumbGrab;
  const int position = listbox::PositionForThumbEdge(bar, edge, listbox::ScrollRange(layout));
  ScrollTo(hwnd, lb, listbox::TopFromScrollPosition(layout, position));
}

// The item a mouse held down over the list points at; above or below a
// single column it reaches for the item just out of view.
int ItemUnderDrag(const Layout& layout, const ListBox& lb, POINT pt) {
  if (!layout.multiColumn && Count(lb) > 0) {
    if (pt.y < layout.items.top) return lb.top > 0 ? lb.top - 1 : 0;
    // With top 3 and 5 rows this gives item 8, capped at the last item. Choosing it scrolls it
    // into view, so further mouse moves below the list advance it step by step.
    if (pt.y >= layout.items.bottom) return std::min(Count(lb) - 1, lb.top + layout.rows);
  }
  return listbox::ItemAt(layout, lb.top, Count(lb), pt);
}

// Takes the window handle rather than the state, because the state must be looked up after the
// focus change.
void OnButtonDown(HWND hwnd, POINT pt, bool doubleClick) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  ListBox* lb = Find(hwnd);  // the focus change may have run the parent's code
  if (!lb) return;
  const Layout layout = CurrentLayout(hwnd, *lb);
  // The bars lie inside the client area, so they are tested before the items.
  if (PressBar(hwnd, *lb, layout, pt)) return;
  const int item = listbox::ItemAt(layout, lb->top, Count(*lb), pt);
  if (item < 0) return;
  // Capture and drag are set before ChooseByUser, whose report can run the parent's code. After
  // that call lb is not used again, and the window is tested before the double click is reported.
  SetCapture(hwnd);
  lb->drag = Drag::Items;
  ChooseByUser(hwnd, *lb, item, true);
  if (doubleClick && IsWindow(hwnd) && (Style(hwnd) & LBS_NOTIFY)) NotifyParent(hwnd, LBN_DBLCLK);
}

void OnMouseMove(HWND hwnd, ListBox& lb, POINT pt) {
  if (lb.drag == Drag::Thumb) {
    DragThumb(hwnd, lb, pt);
  } else if (lb.drag == Drag::Items) {
    const int item = ItemUnderDrag(CurrentLayout(hwnd, lb), lb, pt);
    // Moves within the selected item are filtered out, so the parent hears once per item crossed.
    if (item >= 0 && item != lb.selected) ChooseByUser(hwnd, lb, item, false);
  }
}

// Ends a drag on button release or loss of focus. The drag state is cleared before the capture is
// released, so messages caused by the release find no drag in progress. Capture that has passed to
// another window is left alone.
void EndDrag(HWND hwnd, ListBox& lb) {
  if (lb.drag == Drag::None) return;
  const bool barPressed = lb.drag != Drag::Items;
  lb.drag = Drag::None;
  lb.pressed = BarPart::None;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (barPressed) Repaint(hwnd, lb);
}

// ---- keyboard ----

void OnKeyDown(HWND hwnd, ListBox& lb, UINT vk) {
  // Movement starts from the caret, not the selection, so it also works after the selection was
  // cleared. A negative target means the key moves nothing.
  const int target = listbox::NavigationTarget(CurrentLayout(hwnd, lb), lb.caret, Count(lb), vk);
  if (target >= 0) ChooseByUser(hwnd, lb, target, false);
}

// A typed character selects the next item that begins with it.
void OnChar(HWND hwnd, ListBox& lb, WPARAM ch) {
  // Control codes such as Enter, Tab and Backspace also arrive as WM_CHAR and must not start a
  // search.
  if (ch < 0x20 || ch > 0xFF) return;
  const char typed[2] = {static_cast<char>(ch), '\0'};
  const int item = listbox::FindPrefix(lb.items, lb.caret, typed);
  if (item >= 0) ChooseByUser(hwnd, lb, item, false);
}

// ---- messages ----

LRESULT HandleListMessage(HWND hwnd, ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only the low 16 bits count, read as signed, so 0xFFFF becomes the -1 that several messages
  // treat specially. LB_SETCOLUMNWIDTH reads wParam itself, since it carries a width.
  const int index = static_cast<int16_t>(wParam);
  switch (msg) {
    case LB_ADDSTRING: {
      const char* text = LParamTo<const char>(lParam);
      // LBS_SORT affects only this message; LB_INSERTSTRING puts the text exactly where it is
      // told.
      const int at =
          (Style(hwnd) & LBS_SORT)
              ? static_cast<int>(listbox::SortedInsertPosition(lb.items, text ? text : ""))
              : Count(lb);
      return InsertAt(hwnd, lb, at, text);
    }
    case LB_INSERTSTRING:
      if (index == -1) return InsertAt(hwnd, lb, Count(lb), LParamTo<const char>(lParam));
      // An index equal to the count is allowed and appends.
      if (index < 0 || index > Count(lb)) return LB_ERR;
      return InsertAt(hwnd, lb, index, LParamTo<const char>(lParam));
    case LB_DELETESTRING:
      return DeleteAt(hwnd, lb, index);
    case LB_RESETCONTENT:
      ResetContent(hwnd, lb);
      return 0;
    case LB_GETTEXT:
      return CopyText(lb, index, lParam);
    case LB_GETTEXTLEN:
      return ValidIndex(lb, index)
                 ? static_cast<LRESULT>(lb.items[static_cast<size_t>(index)].size())
                 : LB_ERR;
    case LB_GETCOUNT:
      return Count(lb);
    case LB_GETCURSEL:
      return lb.selected >= 0 ? lb.selected : LB_ERR;
    case LB_SETCURSEL:
      // Clearing the selection reports LB_ERR too, as the caller expects.
      if (index == -1) SetSelection(hwnd, lb, -1);
      if (!ValidIndex(lb, index)) return LB_ERR;
      SetSelection(hwnd, lb, index);
      return index;
    case LB_GETSEL:
      return ValidIndex(lb, index) ? (index == lb.selected ? 1 : 0) : LB_ERR;
    case LB_SETSEL:
      return LB_ERR;  // only lists with several selections take it
    case LB_GETTOPINDEX:
      return lb.top;
    case LB_SETTOPINDEX:
      if (!ValidIndex(lb, index)) return LB_ERR;
      // The top index is clamped, so an item near the end may not become the top one although
      // LB_OKAY is returned.
      ScrollTo(hwnd, lb, index);
      return LB_OKAY;
    case LB_GETITEMRECT: {
      // The item's place in the client area, on view or not.
      RECT* rect = LParamTo<RECT>(lParam);
      if (!ValidIndex(lb, index) || rect == nullptr) return LB_ERR;
      *rect = listbox::ItemRect(CurrentLayout(hwnd, lb), lb.top, index);
      return LB_OKAY;
    }
    case LB_SETCOLUMNWIDTH:
      lb.columnWidth = wParam > 0 ? wParam : 1;
      lb.columnWidthSet = true;
      Settle(hwnd, lb);
      return 0;
    case LB_FINDSTRING:
    case LB_SELECTSTRING: {
      const char* prefix = LParamTo<const char>(lParam);
      // The index says where the search starts. A failed search returns before the selection is
      // touched.
      const int found = listbox::FindPrefix(lb.items, index, prefix ? prefix : "");
      if (found < 0) return LB_ERR;
      if (msg == LB_SELECTSTRING) SetSelection(hwnd, lb, found);
      return found;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // State is created at whichever of the two messages comes first, and the Find test keeps the
  // second from replacing it. The default handler still has to see WM_NCCREATE, as its result
  // decides whether creation goes on.
  if (msg == WM_NCCREATE || msg == WM_CREATE) {
    if (!Find(hwnd)) {
      auto lb = std::make_unique<ListBox>();
      lb->redraw = !(Style(hwnd) & LBS_NOREDRAW);
      MeasureFont(hwnd, *lb);
      Table()[hwnd] = std::move(lb);
    }
    return msg == WM_CREATE ? 0 : DefWindowProc(hwnd, msg, wParam, lParam);
  }
  ListBox* lb = Find(hwnd);
  // Messages that arrive before the state exists or after it is erased get default handling.
  if (!lb) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      Table().erase(hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
      OnPaint(hwnd, *lb);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_SIZE:
      Settle(hwnd, *lb);
      return 0;
    case WM_ENABLE:
      Repaint(hwnd, *lb);
      return 0;
    case WM_SETREDRAW:
      // Stored before the repaint, so turning redraw on shows the changes made meanwhile and
      // turning it off invalidates nothing.
      lb->redraw = wParam != 0;
      Repaint(hwnd, *lb);
      return 0;
    case WM_SETFONT:
      lb->font = wParam;
      MeasureFont(hwnd, *lb);
      // A new row height changes how many rows fit, so the top index is clamped again. Settle is
      // not used because it would repaint even when lParam asks for no redraw.
      lb->top = listbox::ClampTop(CurrentLayout(hwnd, *lb), lb->top);
      if (LOWORD(lParam)) Repaint(hwnd, *lb);
      return 0;
    case WM_GETFONT:
      return lb->font;
    case WM_GETDLGCODE:
      // Makes a dialog pass arrow keys and characters to the list instead of using them for
      // navigation.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Focus changes are reported with or without LBS_NOTIFY; that style
    // governs only the selection and double-click reports.
    case WM_SETFOCUS:
      lb->focused = true;
      Repaint(hwnd, *lb);
      NotifyParent(hwnd, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      lb->focused = false;
      // Without this the mouse would stay captured, and later moves would go on selecting or
      // scrolling.
      EndDrag(hwnd, *lb);
      Repaint(hwnd, *lb);
      NotifyParent(hwnd, LBN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(hwnd, *lb, wParam);
      return 0;
    case WM_CHAR:
      OnChar(hwnd, *lb, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(
          hwnd, POINT{static_cast<int16_t>(MouseX(lParam)), static_cast<int16_t>(MouseY(lParam))},
          msg == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      // The coordinates are sign-extended from 16 bits: during capture the pointer can be left of
      // or above the client area, and -1 must not be read as 65535.
      OnMouseMove(
          hwnd, *lb,
          POINT{static_cast<int16_t>(MouseX(lParam)), static_cast<int16_t>(MouseY(lParam))});
      return 0;
    case WM_LBUTTONUP:
      EndDrag(hwnd, *lb);
      return 0;
    default:
      return HandleListMessage(hwnd, *lb, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterListBoxClass() {
  WNDCLASS wc{};
  // Needed to receive WM_LBUTTONDBLCLK; without it the second press arrives as an ordinary
  // WM_LBUTTONDOWN and LBN_DBLCLK is never sent.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ListBoxWndProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = "listbox";
  RegisterClass(&wc);
}

}  // namespace win::controls
