// The "edit" window class: a single-line field or a multi-line one with
// aligned lines. Without ES_AUTOHSCROLL the text never scrolls sideways, so
// what does not fit the field is refused; a multi-line field without
// ES_AUTOVSCROLL likewise refuses what would need more lines than it shows.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "win/controls/controls.h"
#include "win/controls/edit_layout.h"
#include "win/controls/listbox_edit.h"
#include "win/controls/listbox_edit_support.h"
#include "win/look/painter.h"

namespace win::controls {
namespace {

using edit::Align;
using edit::Line;

constexpr int kDefaultLimit = 30000;
constexpr int kLimitForZero = 65535;  // EM_LIMITTEXT 0 lifts the limit as far as it goes
constexpr int kMargin = 1;            // between the client edge and the text, left and right
constexpr int kCaretWidth = 1;

// State kept for one edit window. Positions are byte offsets into text, from 0 to its size, and
// anchor equal to caret means nothing is selected. The layout isn't stored: each operation
// rebuilds it as a View, so only the scroll offsets and the font's line height last between
// messages.
struct Edit {
  std::string text;
  int anchor = 0, caret = 0;  // the selection runs from anchor to caret
  int limit = kDefaultLimit;
  HFONT font = 0;
  int lineHeight = 1;
  bool focused = false;
  bool selecting = false;  // the mouse button is down over the field
  int scrollX = 0;         // pixels scrolled sideways (ES_AUTOHSCROLL)
  int topLine = 0;         // first line shown (multi-line)

  int SelMin() const { return std::min(anchor, caret); }
  int SelMax() const { return std::max(anchor, caret); }
};

// One table serves all edit windows. CreateState adds an entry and WM_NCDESTROY erases it.
std::unordered_map<HWND, std::unique_ptr<Edit>>& Table() {
  static std::unordered_map<HWND, std::unique_ptr<Edit>> table;
  return table;
}

// Gives null before the state is made and after it is erased. A message to the parent can run code
// that destroys the window, so look the state up again after one rather than keep using an older
// pointer.
Edit* Find(HWND hwnd) {
  auto it = Table().find(hwnd);
  return it == Table().end() ? nullptr : it->second.get();
}

// The text laid out in the field, measured with a DC that outlives it.
struct View {
  LONG style = 0;
  RECT client{}, format{};
  bool multi = false, wrap = false, autoH = false, autoV = false;
  Align align = Align::Left;
  int lineHeight = 1, visibleLines = 1;
  // Holds a DC handle, so a View must not be used once the ControlDC or ControlPaint it was made
  // from is gone.
  edit::Measure measure;
  std::vector<Line> lines;

  int FormatWidth() const { return std::max(0, format.right - format.left); }
  // Width in pixels of the bytes from `from` up to, but not including, `to`; an empty or reversed
  // range counts as 0.
  int Width(std::string_view text, int from, int to) const {
    return to > from
               ? measure(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)))
               : 0;
  }
  std::vector<Line> Break(std::string_view text) const {
    return edit::BreakLines(text, multi, wrap, FormatWidth(), measure);
  }
};

// Both bits are tested together, so a style with centre and right set at once matches neither case
// and falls back to left.
Align AlignOf(LONG style) {
  switch (style & (ES_CENTER | ES_RIGHT)) {
    case ES_CENTER:
      return Align::Center;
    case ES_RIGHT:
      return Align::Right;
    default:
      return Align::Left;
  }
}

// Builds the layout for the current text, style and client size. The View is a snapshot: after a
// change to the text, the font or the window size, a new one is needed before lines or widths are
// used again.
View MakeView(HWND hwnd, const Edit& e, HDC hdc) {
  View v;
  v.style = GetWindowLong(hwnd, GWL_STYLE);
  GetClientRect(hwnd, &v.client);
  v.multi = (v.style & ES_MULTILINE) != 0;
  v.autoH = (v.style & ES_AUTOHSCROLL) != 0;
  v.autoV = v.multi && (v.style & ES_AUTOVSCROLL);
  // Lines wrap at the field's width only when a multi-line field can't scroll sideways.
  v.wrap = v.multi && !v.autoH;
  // Alignment is a multi-line style; a single-line field is left-aligned.
  v.align = v.multi ? AlignOf(v.style) : Align::Left;
  v.lineHeight = e.lineHeight;
  // A single line sits in the middle of the field; lines of a multi-line
  // field start at its top.
  const int height = v.client.bottom - v.client.top;
  // With a client height of 20 and a line height of 16, a single line gets top 2 and bottom 18. A
  // line higher than the field starts at 0 rather than above it.
  const int top = v.multi ? 0 : std::max(0, (height - v.lineHeight) / 2);
  const int bottom = v.multi ? height : top + v.lineHeight;
  v.format = RECT{static_cast<int16_t>(kMargin), static_cast<int16_t>(top),
                  static_cast<int16_t>(std::max(kMargin, v.client.right - kMargin)),
                  static_cast<int16_t>(bottom)};
  // A field lower than one line still counts as showing one, which keeps the scroll sums in
  // EnsureCaretVisible valid. The division relies on MeasureFont never storing a line height below
  // 1.
  v.visibleLines = std::max(1, (bottom - top) / v.lineHeight);
  // Captures the DC handle by value and nothing of v, so the View can be returned or moved.
  // GetTextExtent packs the width into the low word and the height into the high word.
  v.measure = [hdc](std::string_view s) {
    return s.empty()
               ? 0
               : static_cast<int>(LOWORD(GetTextExtent(hdc, s.data(), static_cast<int>(s.size()))));
  };
  // Has to come last, because Break reads multi, wrap, format and measure. Other functions index
  // the result without checking for an empty list, so even empty text must yield one line.
  v.lines = v.Break(e.text);
  return v;
}

int LineIndexOf(const View& v, int position) { return edit::LineOf(v.lines, position); }

// Left edge of line i before sideways scrolling.
int LineLeft(const View& v, const Edit& e, int i) {
  const Line& line = v.lines[static_cast<size_t>(i)];
  return edit::LineLeft(v.align, v.format.left, v.FormatWidth(),
                        v.Width(e.text, line.start, line.end));
}

// Where a caret position shows, before sideways scrolling.
int UnscrolledX(const View& v, const Edit& e, int position) {
  const int i = LineIndexOf(v, position);
  return LineLeft(v, e, i) + v.Width(e.text, v.lines[static_cast<size_t>(i)].start, position);
}

int LineTop(const View& v, const Edit& e, int i) {
  return v.format.top + (i - e.topLine) * v.lineHeight;
}

// Changes topLine and scrollX just enough to bring the caret into view. Call it before PlaceCaret,
// which works from both values.
void EnsureCaretVisible(const View& v, Edit& e) {
  if (v.multi) {
    const int line = LineIndexOf(v, e.caret);
    const int lastTop = std::max(0, static_cast<int>(v.lines.size()) - v.visibleLines);
    e.topLine = std::clamp(e.topLine, 0, lastTop);
    if (line < e.topLine) e.topLine = line;
    if (line >= e.topLine + v.visibleLines) e.topLine = line - v.visibleLines + 1;
  } else {
    e.topLine = 0;
  }
  if (!v.autoH) {
    e.scrollX = 0;
    return;
  }
  const int x = UnscrolledX(v, e, e.caret);
  // Scrolling goes a third of the field further than needed, so that the next few characters don't
  // each scroll again. With the format from 1 to 101, a caret at x 150 gives 150 - 101 + 33 = 82
  // and shows at 68.
  const int third = v.FormatWidth() / 3;
  if (x - e.scrollX > v.format.right) e.scrollX = x - v.format.right + third;
  if (x - e.scrollX < v.format.left) e.scrollX = std::max(0, x - v.format.left - third);
  // No blank room is left on the right while text is scrolled out on the left.
  int widest = 0;
  for (int i = 0; i < static_cast<int>(v.lines.size()); ++i) {
    const Line& line = v.lines[static_cast<size_t>(i)];
    widest = std::max(widest, LineLeft(v, e, i) + v.Width(e.text, line.start, line.end));
  }
  // Takes back the extra third where no text follows. If the text ends at the caret's x of 150,
  // the 82 above is cut to 150 - 101 = 49, and the caret stands at the right edge. Including x
  // keeps a caret beyond the widest line in reach.
  e.scrollX = std::clamp(e.scrollX, 0, std::max(0, std::max(widest, x) - v.format.right));
}

void PlaceCaret(const View& v, const Edit& e) {
  // The system has a single caret shared by all windows, so a field without the focus must not
  // move it.
  if (!e.focused) return;
  SetCaretPos(UnscrolledX(v, e, e.caret) - e.scrollX, LineTop(v, e, LineIndexOf(v, e.caret)));
}

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// A position never falls between the two characters of a line break.
int Normalize(const std::string& text, int position) {
  position = std::clamp(position, 0, static_cast<int>(text.size()));
  if (position > 0 && text[static_cast<size_t>(position - 1)] == '\r' &&
      position < static_cast<int>(text.size()) && text[static_cast<size_t>(position)] == '\n')
    ++position;
  return position;
}

// ---- changing the text ----

// Whether the field can show the new text; text it already could not show
// may be replaced by text that needs no more room.
bool Fits(const View& v, const Edit& e, const std::string& candidate) {
  if (!v.multi) {
    if (v.autoH) return true;
    const int width = v.Width(candidate, 0, static_cast<int>(candidate.size()));
    return width <= v.FormatWidth() || width <= v.Width(e.text, 0, static_cast<int>(e.text.size()));
  }
  if (v.autoV) return true;
  const size_t lines = v.Break(candidate).size();
  return lines <= static_cast<size_t>(v.visibleLines) || lines <= v.lines.size();
}

void NotifyChange(HWND hwnd) {
  NotifyParent(hwnd, EN_UPDATE);
  // The parent may destroy the window while it handles EN_UPDATE, so the second notice goes out
  // only if the state is still there.
  if (Find(hwnd)) NotifyParent(hwnd, EN_CHANGE);
}

// Shared last step of ReplaceSelection and Erase, run when text and caret are already set. The
// inner block releases the DC before the parent's code runs. After NotifyChange, e may no longer
// exist, so callers return without touching it.
void AfterEdit(HWND hwnd, Edit& e) {
  {
    ControlDC dc(hwnd, e.font);
    const View v = MakeView(hwnd, e, dc.get());
    EnsureCaretVisible(v, e);
    PlaceCaret(v, e);
  }
  Repaint(hwnd);
  NotifyChange(hwnd);
}

void Refuse(HWND hwnd) {
  MessageBeep(0);
  NotifyParent(hwnd, EN_MAXTEXT);
}

// Builds the whole new text on the side and swaps it in only once it passes the limit and the fit
// test, so a refusal leaves text and selection as they were. With "abcdef", 2 to 4 selected and
// "X" typed, the result is "abXef" with the caret at 3.
void ReplaceSelection(HWND hwnd, Edit& e, std::string_view insert) {
  if (GetWindowLong(hwnd, GWL_STYLE) & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  const int from = e.SelMin(), to = e.SelMax();
  std::string candidate = e.text.substr(0, static_cast<size_t>(from));
  candidate += insert;
  candidate += e.text.substr(static_cast<size_t>(to));
  bool fits = static_cast<int>(candidate.size()) <= e.limit;
  // Measuring is skipped when the length alone rules the text out. The DC lives only in this
  // block, so it is released before Refuse notifies the parent.
  if (fits) {
    ControlDC dc(hwnd, e.font);
    fits = Fits(MakeView(hwnd, e, dc.get()), e, candidate);
  }
  if (!fits) {
    Refuse(hwnd);
    return;
  }
  e.text = std::move(candidate);
  e.anchor = e.caret = from + static_cast<int>(insert.size());
  AfterEdit(hwnd, e);
}

// Backspace (forward = false) or Delete: the selection, else one step.
void Erase(HWND hwnd, Edit& e, bool forward) {
  if (GetWindowLong(hwnd, GWL_STYLE) & ES_READONLY) return;
  int from = e.SelMin(), to = e.SelMax();
  // With no selection, the range is stretched by one step on the side being erased. If that step
  // goes nowhere, the range stays empty and the function returns without a repaint or a notice.
  if (from == to) {
    if (forward)
      to = edit::StepForward(e.text, e.caret);
    else
      from = edit::StepBack(e.text, e.caret);
  }
  if (from == to) return;
  e.text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  e.anchor = e.caret = from;
  AfterEdit(hwnd, e);
}

// Takes the text whole, without the limit or fit test, and treats a null pointer as empty text. It
// sends no notices; the WM_SETTEXT case decides about those.
void SetText(HWND hwnd, Edit& e, const char* text) {
  e.text = text ? text : "";
  e.anchor = e.caret = 0;
  e.scrollX = 0;
  e.topLine = 0;
  ControlDC dc(hwnd, e.font);
  PlaceCaret(MakeView(hwnd, e, dc.get()), e);
  Repaint(hwnd);
}

// ---- moving the caret ----

void MoveCaret(HWND hwnd, Edit& e, const View& v, int position, bool extend) {
  e.caret = Normalize(e.text, position);
  if (!extend) e.anchor = e.caret;
  EnsureCaretVisible(v, e);
  PlaceCaret(v, e);
  Repaint(hwnd);
}

// The position on the line `delta` lines away that lies nearest the caret's x.
int VerticalTarget(const View& v, const Edit& e, int delta) {
  const int line = LineIndexOf(v, e.caret);
  const int target = line + delta;
  // On the first or last line the caret keeps its place, but MoveCaret still runs, so an arrow
  // without Shift drops the selection even there.
  if (target < 0 || target >= static_cast<int>(v.lines.size())) return e.caret;
  const int x = UnscrolledX(v, e, e.caret);
  const Line& l = v.lines[static_cast<size_t>(target)];
  // Subtracting the target line's own left edge turns the field's x into a distance from that
  // line's start, which matters when aligned lines begin at different places.
  return edit::PositionAtX(e.text, l.start, edit::LineCaretEnd(v.lines, target),
                           x - LineLeft(v, e, target), v.measure);
}

void OnKeyDown(HWND hwnd, Edit& e, UINT vk) {
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  // Handled before the layout is built, because Erase changes the text and would leave this View
  // out of date.
  if (vk == VK_DELETE) {
    Erase(hwnd, e, true);
    return;
  }
  ControlDC dc(hwnd, e.font);
  const View v = MakeView(hwnd, e, dc.get());
  const int line = LineIndexOf(v, e.caret);
  // Left or Right without Shift on a selection goes to its edge instead of one step from the
  // caret. With 2 to 6 selected, Left gives 2 and Right gives 6, whichever end the caret is on.
  const bool collapse = !shift && e.anchor != e.caret;
  int target;
  switch (vk) {
    case VK_LEFT:
      target = collapse ? e.SelMin() : edit::StepBack(e.text, e.caret);
      break;
    case VK_RIGHT:
      target = collapse ? e.SelMax() : edit::StepForward(e.text, e.caret);
      break;
    case VK_UP:
      target = v.multi ? VerticalTarget(v, e, -1)
                       : (collapse ? e.SelMin() : edit::StepBack(e.text, e.caret));
      break;
    case VK_DOWN:
      target = v.multi ? VerticalTarget(v, e, 1)
                       : (collapse ? e.SelMax() : edit::StepForward(e.text, e.caret));
      break;
    case VK_HOME:
      target = control ? 0 : v.lines[static_cast<size_t>(line)].start;
      break;
    case VK_END:
      target = control ? static_cast<int>(e.text.size()) : edit::LineCaretEnd(v.lines, line);
      break;
    default:
      return;
  }
  MoveCaret(hwnd, e, v, target, shift);
}

// Backspace erases, Enter starts a line in a multi-line field, and other
// control characters (Tab, Escape, Ctrl+letters) put nothing in.
void OnChar(HWND hwnd, Edit& e, WPARAM wParam) {
  // Unsigned, so that characters from 0x80 up compare as above 0x20 instead of as negative
  // numbers.
  const auto ch = static_cast<unsigned char>(wParam & 0xFF);
  if (ch == '\b') {
    Erase(hwnd, e, false);
  } else if (ch == '\r') {
    // Both characters go in as one insertion, so the caret lands after the pair and a refusal
    // can't leave half a line break.
    if (GetWindowLong(hwnd, GWL_STYLE) & ES_MULTILINE) ReplaceSelection(hwnd, e, "\r\n");
  } else if (ch >= 0x20 && ch != 0x7F) {
    const char typed = static_cast<char>(ch);
    ReplaceSelection(hwnd, e, std::string_view(&typed, 1));
  }
}

// ---- mouse ----

int PositionAt(const View& v, const Edit& e, int x, int y) {
  // A point above the field needs its own case, since integer division rounds toward zero and
  // would put y -3 on row 0. Row -1 picks the line before topLine, so dragging out of the top
  // scrolls up a line at a time.
  const int row = y < v.format.top ? -1 : (y - v.format.top) / v.lineHeight;
  const int line = std::clamp(e.topLine + row, 0, static_cast<int>(v.lines.size()) - 1);
  return edit::PositionAtX(e.text, v.lines[static_cast<size_t>(line)].start,
                           edit::LineCaretEnd(v.lines, line), x + e.scrollX - LineLeft(v, e, line),
                           v.measure);
}

void OnButtonDown(HWND hwnd, LPARAM lParam) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  Edit* e = Find(hwnd);  // the focus change may have run the parent's code
  if (!e) return;
  ControlDC dc(hwnd, e->font);
  const View v = MakeView(hwnd, *e, dc.get());
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  MoveCaret(hwnd, *e, v, PositionAt(v, *e, MouseX(lParam), MouseY(lParam)), shift);
  e->selecting = true;
  // With the mouse captured, moves and the button's release reach this window even outside the
  // field; WM_LBUTTONUP then ends the drag.
  SetCapture(hwnd);
}

void OnMouseMove(HWND hwnd, Edit& e, LPARAM lParam) {
  if (!e.selecting) return;
  ControlDC dc(hwnd, e.font);
  const View v = MakeView(hwnd, e, dc.get());
  const int position = PositionAt(v, e, MouseX(lParam), MouseY(lParam));
  // Moves within the same character position are dropped, which saves a repaint for each of them.
  if (position != e.caret) MoveCaret(hwnd, e, v, position, true);
}

void EndSelecting(HWND hwnd, Edit& e) {
  if (!e.selecting) return;
  // Cleared before the capture is released, so a nested call finds nothing left to end.
  e.selecting = false;
  if (GetCapture() == hwnd) ReleaseCapture();
}

// ---- painting ----

void PaintRun(HDC hdc, const View& v, const std::string& text, int from, int to, int lineStart,
              int x0, int y, bool selected) {
  if (to <= from) return;
  // Measured from the start of the line, so each run begins where the text before it ends. Text
  // scrolled out on the left gives an x left of the field, and the clip rectangle cuts it off.
  const int x = x0 + v.Width(text, lineStart, from);
  const int width = v.Width(text, from, to);
  RECT clip{static_cast<int16_t>(std::max<int>(x, v.format.left)), static_cast<int16_t>(y),
            static_cast<int16_t>(std::min<int>(x + width, v.format.right)),
            static_cast<int16_t>(std::min<int>(y + v.lineHeight, v.client.bottom))};
  if (clip.right <= clip.left || clip.bottom <= clip.top) return;
  UINT options = ETO_CLIPPED;
  if (selected) {
    options |= ETO_OPAQUE;
    SetBkColor(hdc, paint::SysColor(COLOR_HIGHLIGHT));
    SetTextColor(hdc, paint::SysColor(COLOR_HIGHLIGHTTEXT));
  }
  ExtTextOut(hdc, x, y, options, &clip, text.data() + from, static_cast<UINT>(to - from), nullptr);
}

void OnPaint(HWND hwnd, const Edit& e) {
  ControlPaint paint(hwnd, e.font);
  const HDC hdc = paint.get();
  const View v = MakeView(hwnd, e, hdc);
  // WM_ERASEBKGND draws nothing, so this fill must cover the whole client area.
  paint::Fill(hdc, v.client, paint::SysColor(COLOR_WINDOW));
  const bool enabled = IsWindowEnabled(hwnd);
  const bool showSelection =
      enabled && (e.focused || (v.style & ES_NOHIDESEL)) && e.SelMin() < e.SelMax();
  const COLORREF textColor = paint::SysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  const int selFrom = showSelection ? e.SelMin() : 0;
  const int selTo = showSelection ? e.SelMax() : 0;
  SetBkMode(hdc, TRANSPARENT);
  for (int i = e.topLine; i < static_cast<int>(v.lines.size()); ++i) {
    const int y = LineTop(v, e, i);
    if (y >= v.client.bottom) break;
    const Line& line = v.lines[static_cast<size_t>(i)];
    const int x0 = LineLeft(v, e, i) - e.scrollX;
    // Cuts the selection down to this line. For a line from 10 to 20 and a selection from 5 to 12,
    // a is 10 and b is 12: the first run is empty, 12 to 20 is plain and 10 to 12 highlighted.
    // With no selection both equal the line's start, and the second run paints it all.
    const int a = std::clamp(selFrom, line.start, line.end);
    const int b = std::clamp(selTo, line.start, line.end);
    SetTextColor(hdc, textColor);
    PaintRun(hdc, v, e.text, line.start, a, line.start, x0, y, false);
    PaintRun(hdc, v, e.text, b, line.end, line.start, x0, y, false);
    // Painted last because a selected run changes the DC's text colour; the plain runs need the
    // colour set at the top of the loop.
    PaintRun(hdc, v, e.text, a, b, line.start, x0, y, true);
  }
}

// ---- messages ----

void StartFocus(HWND hwnd, Edit& e) {
  // Must be set first, as PlaceCaret does nothing for a field without the focus.
  e.focused = true;
  // Replaces any caret there was, which is how WM_SETFONT gets one of the new height. A new caret
  // is hidden until ShowCaret.
  CreateCaret(hwnd, 0, kCaretWidth, e.lineHeight);
  {
    ControlDC dc(hwnd, e.font);
    const View v = MakeView(hwnd, e, dc.get());
    EnsureCaretVisible(v, e);
    PlaceCaret(v, e);
  }
  ShowCaret(hwnd);
  Repaint(hwnd);
}

void MeasureFont(HWND hwnd, Edit& e) {
  const TEXTMETRIC tm = FontMetrics(hwnd, e.font);
  e.lineHeight = tm.tmHeight > 0 ? tm.tmHeight : 1;
}

void CreateState(HWND hwnd, LPARAM lParam) {
  // Runs for both WM_NCCREATE and WM_CREATE; the second call finds the state and only sets the
  // same text again.
  if (!Find(hwnd)) {
    auto e = std::make_unique<Edit>();
    MeasureFont(hwnd, *e);
    Table()[hwnd] = std::move(e);
  }
  const CREATESTRUCT* cs = LParamTo<CREATESTRUCT>(lParam);
  if (cs && cs->lpszName) Find(hwnd)->text = cs->lpszName;
}

LRESULT HandleEditMessage(HWND hwnd, Edit& e, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETTEXT:
      SetText(hwnd, e, LParamTo<const char>(lParam));
      // A multi-line field keeps quiet about text the program sets.
      if (!(GetWindowLong(hwnd, GWL_STYLE) & ES_MULTILINE)) NotifyChange(hwnd);
      return TRUE;
    case WM_GETTEXT: {
      char* buffer = LParamTo<char>(lParam);
      if (!buffer || wParam == 0) return 0;
      // One byte is kept for the terminator: a buffer of 5 receives 4 characters of "Hello!", and
      // 4 is returned.
      const size_t n = std::min<size_t>(e.text.size(), wParam - 1u);
      e.text.copy(buffer, n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(e.text.size());
    case EM_GETSEL:
      // The lower position is in the low word and the higher in the high word, so the caller can't
      // tell which end holds the caret.
      return MAKELONG(static_cast<WORD>(e.SelMin()), static_cast<WORD>(e.SelMax()));
    case EM_SETSEL: {
      const WORD start = LOWORD(lParam), end = HIWORD(lParam);
      ControlDC dc(hwnd, e.font);
      const View v = MakeView(hwnd, e, dc.get());
      if (start == 0xFFFF) {  // takes the selection away, the caret stays
        MoveCaret(hwnd, e, v, e.caret, false);
      } else {
        e.anchor = Normalize(e.text, start);
        MoveCaret(hwnd, e, v, end, true);  // 0xFFFF and anything past the end: the end
      }
      return TRUE;
    }
    // The limit holds for what the user types; text the program sets, or
    // already has, is kept whole.
    case EM_LIMITTEXT:
      e.limit = wParam != 0 ? wParam : kLimitForZero;
      return 0;
    case EM_GETLINECOUNT: {
      ControlDC dc(hwnd, e.font);
      // Counts lines as laid out, so wrapped ones are included.
      return static_cast<LRESULT>(MakeView(hwnd, e, dc.get()).lines.size());
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE || msg == WM_CREATE) {
    CreateState(hwnd, lParam);
    // WM_NCCREATE needs the nonzero result of DefWindowProc, because zero would stop the window
    // from being made; for WM_CREATE, zero means go on.
    return msg == WM_CREATE ? 0 : DefWindowProc(hwnd, msg, wParam, lParam);
  }
  Edit* e = Find(hwnd);
  // Some messages arrive before WM_NCCREATE, when there is no state yet.
  if (!e) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      // From here on e points to freed memory, so only the window handle may be used.
      Table().erase(hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
      OnPaint(hwnd, *e);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_SIZE: {
      ControlDC dc(hwnd, e->font);
      const View v = MakeView(hwnd, *e, dc.get());
      // A new size can change the wrapping and the number of visible lines, so both scroll offsets
      // are worked out again.
      EnsureCaretVisible(v, *e);
      PlaceCaret(v, *e);
      Repaint(hwnd);
      return 0;
    }
    case WM_ENABLE:
      Repaint(hwnd);
      return 0;
    case WM_SETFONT:
      e->font = wParam;
      // Has to precede StartFocus, which makes the caret as high as lineHeight.
      MeasureFont(hwnd, *e);
      if (e->focused) StartFocus(hwnd, *e);  // a caret of the new height
      if (LOWORD(lParam)) Repaint(hwnd);
      return 0;
    case WM_GETFONT:
      return e->font;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // A multi-line field asks the dialog for every key, so that Enter reaches OnChar instead of
      // pressing the default button.
      if (GetWindowLong(hwnd, GWL_STYLE) & ES_MULTILINE) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFOCUS:
      StartFocus(hwnd, *e);
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      e->focused = false;
      // Losing the focus in the middle of a drag ends it, so the mouse doesn't stay captured. The
      // parent is told last, when the field no longer needs its state.
      EndSelecting(hwnd, *e);
      DestroyCaret();
      Repaint(hwnd);
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(hwnd, *e, wParam);
      return 0;
    case WM_CHAR:
      OnChar(hwnd, *e, wParam);
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(hwnd, lParam);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(hwnd, *e, lParam);
      return 0;
    case WM_LBUTTONUP:
      EndSelecting(hwnd, *e);
      return 0;
    default:
      return HandleEditMessage(hwnd, *e, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterEditClass() {
  // Without CS_DBLCLKS, the second press of a double click arrives as another WM_LBUTTONDOWN and
  // just places the caret again.
  WNDCLASS wc{};
  wc.lpfnWndProc = EditWndProc;
  wc.hCursor = LoadCursor(0, IDC_IBEAM);
  wc.lpszClassName = "edit";
  RegisterClass(&wc);
}

}  // namespace win::controls
