// The "combobox" class in its drop-down list form: a field showing the
// chosen item with a drop button at its right, and below it a list that
// drops open on demand. The items live in a "listbox" made as a pop-up, so
// that it is drawn above everything when it drops; the combo keeps the
// focus and holds the mouse while the list is open.
//
// The window is as high as its field; the height it was made with, less the
// field, is the height of the dropped list.
#include "win/controls/combobox.h"

#include <algorithm>
#include <string>

#include "win/controls/control_state.h"
#include "win/controls/controls.h"
#include "win/controls/listbox_edit_support.h"
#include "win/look/painter.h"

namespace win::controls {
namespace {

// The field is this many pixels higher than the font: border and padding.
constexpr int kFieldPadding = 6;
constexpr int kTextIndent = 3;

struct ComboBox {
  HWND list = 0;
  HFONT font = 0;
  int listHeight = 0;
  int itemHeight = 1;
  bool focused = false;
  bool dropped = false;
  int selectionAtDrop = -1;  // Escape puts this selection back
};

ControlStates<ComboBox>& States() {
  static ControlStates<ComboBox> states;
  return states;
}

LRESULT ToList(const ComboBox& cb, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return cb.list ? SendMessage(cb.list, msg, wParam, lParam) : CB_ERR;
}

int Selection(const ComboBox& cb) { return static_cast<int16_t>(ToList(cb, LB_GETCURSEL)); }
int Count(const ComboBox& cb) { return static_cast<int16_t>(ToList(cb, LB_GETCOUNT)); }

std::string ItemText(const ComboBox& cb, int index) {
  const int length = static_cast<int16_t>(ToList(cb, LB_GETTEXTLEN, static_cast<WPARAM>(index)));
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  ToList(cb, LB_GETTEXT, static_cast<WPARAM>(index), PointerToLParam(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

int FieldHeight(HWND hwnd, const ComboBox& cb) {
  const TEXTMETRIC tm = FontMetrics(hwnd, cb.font);
  return std::max(1, static_cast<int>(tm.tmHeight)) + kFieldPadding;
}

// Makes the window as high as its field, after a font change.
void FitToField(HWND hwnd, ComboBox& cb) {
  cb.itemHeight = std::max(1, static_cast<int>(FontMetrics(hwnd, cb.font).tmHeight));
  RECT window;
  GetWindowRect(hwnd, &window);
  POINT topLeft{window.left, window.top};
  if (HWND parent = GetParent(hwnd); parent && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
    ScreenToClient(parent, &topLeft);
  MoveWindow(hwnd, topLeft.x, topLeft.y, window.right - window.left, FieldHeight(hwnd, cb), TRUE);
}

RECT ButtonRect(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  rc.left = static_cast<int16_t>(std::max<int>(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL)));
  return rc;
}

// ---- the dropped list ----

// The list's place on the screen: under the field, or above it when the
// screen ends first.
RECT DroppedPlace(HWND hwnd, const ComboBox& cb) {
  RECT field;
  GetWindowRect(hwnd, &field);
  // At least one row, and whole rows plus the list's border.
  const int rows = std::max(1, (cb.listHeight - 2) / cb.itemHeight);
  const int height = std::min(rows, std::max(1, Count(cb))) * cb.itemHeight + 2;
  int top = field.bottom;
  if (top + height > GetSystemMetrics(SM_CYSCREEN) && field.top - height >= 0)
    top = field.top - height;
  return RECT{field.left, static_cast<int16_t>(top), field.right,
              static_cast<int16_t>(top + height)};
}

void OpenList(HWND hwnd, ComboBox& cb) {
  if (cb.dropped || !cb.list) return;
  const RECT place = DroppedPlace(hwnd, cb);
  MoveWindow(cb.list, place.left, place.top, place.right - place.left, place.bottom - place.top,
             FALSE);
  cb.selectionAtDrop = Selection(cb);
  const int selected = cb.selectionAtDrop;
  if (selected >= 0) ToList(cb, LB_SETCURSEL, static_cast<WPARAM>(selected));
  cb.dropped = true;
  ShowWindow(cb.list, SW_SHOWNA);
  SetCapture(hwnd);
  Repaint(hwnd);
  NotifyParent(hwnd, CBN_DROPDOWN);
}

void CloseList(HWND hwnd, ComboBox& cb) {
  if (!cb.dropped) return;
  cb.dropped = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  ShowWindow(cb.list, SW_HIDE);
  Repaint(hwnd);
}

// Selects an item for the user and reports a real change.
void ChooseItem(HWND hwnd, ComboBox& cb, int index) {
  if (index < 0 || index >= Count(cb) || index == Selection(cb)) return;
  ToList(cb, LB_SETCURSEL, static_cast<WPARAM>(index));
  Repaint(hwnd);
  NotifyParent(hwnd, CBN_SELCHANGE);
}

// The item of the dropped list under a point of the combo's client area,
// -1 when the point is outside the list's rows.
int DroppedItemAt(HWND hwnd, const ComboBox& cb, POINT pt) {
  ClientToScreen(hwnd, &pt);
  ScreenToClient(cb.list, &pt);
  RECT rc;
  GetClientRect(cb.list, &rc);
  if (pt.x < rc.left || pt.x >= rc.right || pt.y < rc.top || pt.y >= rc.bottom) return -1;
  if ((GetWindowLong(cb.list, GWL_STYLE) & WS_VSCROLL) &&
      pt.x >= rc.right - GetSystemMetrics(SM_CXVSCROLL) &&
      Count(cb) * cb.itemHeight > rc.bottom - rc.top)
    return -2;  // the scroll bar
  const int index = static_cast<int16_t>(ToList(cb, LB_GETTOPINDEX)) + pt.y / cb.itemHeight;
  return index < Count(cb) ? index : -1;
}

bool InsideList(HWND hwnd, const ComboBox& cb, POINT pt) {
  ClientToScreen(hwnd, &pt);
  RECT place;
  GetWindowRect(cb.list, &place);
  return PtInRect(&place, pt);
}

// A click on the scroll bar of the dropped list scrolls it a page up or
// down, as the half of the bar clicked says.
void ScrollDropped(HWND hwnd, const ComboBox& cb, POINT pt) {
  ClientToScreen(hwnd, &pt);
  ScreenToClient(cb.list, &pt);
  RECT rc;
  GetClientRect(cb.list, &rc);
  const int page = std::max(1, (rc.bottom - rc.top) / cb.itemHeight);
  const int top = static_cast<int16_t>(ToList(cb, LB_GETTOPINDEX));
  const int wanted = pt.y < (rc.bottom - rc.top) / 2 ? top - page : top + page;
  const int last = std::max(0, Count(cb) - page);
  ToList(cb, LB_SETTOPINDEX, static_cast<WPARAM>(std::clamp(wanted, 0, last)));
}

// ---- painting ----

void OnPaint(HWND hwnd, const ComboBox& cb) {
  ControlPaint paint(hwnd, cb.font);
  HDC hdc = paint.get();
  RECT client;
  GetClientRect(hwnd, &client);
  const bool enabled = IsWindowEnabled(hwnd);
  const RECT button = ButtonRect(hwnd);
  RECT field = client;
  field.right = static_cast<int16_t>(button.left + 1);  // the frames share a line
  paint::Fill(hdc, field, paint::SysColor(COLOR_WINDOW));
  paint::Frame(hdc, field, paint::SysColor(COLOR_WINDOWFRAME));
  RECT text = field;
  InflateRect(&text, -2, -2);
  const int selected = Selection(cb);
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  if (selected >= 0) {
    RECT inset = text;
    inset.left = static_cast<int16_t>(inset.left + kTextIndent - 2);
    const std::string shown = ItemText(cb, selected);
    if (!enabled) {
      paint::GrayText(hdc, shown, inset, format);
    } else if (cb.focused) {
      paint::Fill(hdc, text, paint::SysColor(COLOR_HIGHLIGHT));
      paint::Text(hdc, shown, inset, format, paint::SysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      paint::Text(hdc, shown, inset, format, paint::SysColor(COLOR_WINDOWTEXT));
    }
  }
  if (cb.focused && enabled) DrawFocusRect(hdc, &text);
  paint::ScrollArrow(hdc, button, paint::Arrow::Down, cb.dropped, !enabled);
}

// ---- input ----

void OnKeyDown(HWND hwnd, ComboBox& cb, UINT vk, bool alt) {
  const bool toggle = vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP));
  if (toggle) {
    if (cb.dropped)
      CloseList(hwnd, cb);
    else
      OpenList(hwnd, cb);
    return;
  }
  const int selected = Selection(cb);
  switch (vk) {
    case VK_UP:
    case VK_LEFT:
      ChooseItem(hwnd, cb, selected < 0 ? 0 : selected - 1);
      break;
    case VK_DOWN:
    case VK_RIGHT:
      ChooseItem(hwnd, cb, selected + 1);
      break;
    case VK_HOME:
      ChooseItem(hwnd, cb, 0);
      break;
    case VK_END:
      ChooseItem(hwnd, cb, Count(cb) - 1);
      break;
    case VK_RETURN:
      CloseList(hwnd, cb);
      break;
    case VK_ESCAPE:
      if (cb.dropped) {
        CloseList(hwnd, cb);
        ChooseItem(hwnd, cb, cb.selectionAtDrop);
      }
      break;
    default:
      break;
  }
}

// A typed character selects the next item that begins with it.
void OnChar(HWND hwnd, ComboBox& cb, WPARAM ch) {
  if (ch < 0x20 || ch > 0xFF) return;
  const char typed[2] = {static_cast<char>(ch), '\0'};
  const int found = static_cast<int16_t>(
      ToList(cb, LB_FINDSTRING, static_cast<WPARAM>(Selection(cb)), PointerToLParam(typed)));
  if (found >= 0) ChooseItem(hwnd, cb, found);
}

void OnButtonDown(HWND hwnd, POINT pt) {
  ComboBox* cb = States().Find(hwnd);
  if (!cb) return;
  if (cb->dropped) {
    RECT client;
    GetClientRect(hwnd, &client);
    if (InsideList(hwnd, *cb, pt)) {
      const int item = DroppedItemAt(hwnd, *cb, pt);
      if (item == -2) {
        ScrollDropped(hwnd, *cb, pt);
        return;
      }
      CloseList(hwnd, *cb);
      if (item >= 0) ChooseItem(hwnd, *cb, item);
      return;
    }
    // On the field or anywhere else: the list closes without a choice.
    CloseList(hwnd, *cb);
    return;
  }
  if (GetFocus() != hwnd) SetFocus(hwnd);
  cb = States().Find(hwnd);  // the focus change may have run the parent's code
  if (cb && GetFocus() == hwnd) OpenList(hwnd, *cb);
}

// While the mouse moves over the open list with the button down, the item
// under it is highlighted; the choice is made by the click.
void OnMouseMove(HWND hwnd, ComboBox& cb, POINT pt, WPARAM keys) {
  if (!cb.dropped || !(keys & MK_LBUTTON)) return;
  const int item = DroppedItemAt(hwnd, cb, pt);
  if (item >= 0) ToList(cb, LB_SETCURSEL, static_cast<WPARAM>(item));
}

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<int16_t>(MouseX(lParam)), static_cast<int16_t>(MouseY(lParam))};
}

// ---- messages ----

void OnCreate(HWND hwnd, const CREATESTRUCT* cs) {
  ComboBox& cb = States().Get(hwnd);
  const LONG style = GetWindowLong(hwnd, GWL_STYLE);
  cb.list = CreateWindow("listbox", "",
                         WS_POPUP | WS_BORDER | WS_VSCROLL | ((style & CBS_SORT) ? LBS_SORT : 0), 0,
                         0, cs ? cs->cx : 0, 0, hwnd, 0, 0, nullptr);
  cb.listHeight = std::max(0, (cs ? cs->cy : 0) - FieldHeight(hwnd, cb));
  FitToField(hwnd, cb);
}

LRESULT ItemChanged(HWND hwnd, LRESULT result) {
  Repaint(hwnd);
  return result;
}

LRESULT HandleComboMessage(HWND hwnd, ComboBox& cb, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case CB_ADDSTRING:
      return ItemChanged(hwnd, ToList(cb, LB_ADDSTRING, 0, lParam));
    case CB_INSERTSTRING:
      return ItemChanged(hwnd, ToList(cb, LB_INSERTSTRING, wParam, lParam));
    case CB_DELETESTRING:
      return ItemChanged(hwnd, ToList(cb, LB_DELETESTRING, wParam, lParam));
    case CB_RESETCONTENT:
      CloseList(hwnd, cb);
      ToList(cb, LB_RESETCONTENT);
      return ItemChanged(hwnd, 0);
    case CB_GETCOUNT:
      return ToList(cb, LB_GETCOUNT);
    case CB_GETCURSEL:
      return ToList(cb, LB_GETCURSEL);
    case CB_SETCURSEL:
      return ItemChanged(hwnd, ToList(cb, LB_SETCURSEL, wParam));
    case CB_GETLBTEXT:
      return ToList(cb, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return ToList(cb, LB_GETTEXTLEN, wParam);
    case CB_FINDSTRING:
      return ToList(cb, LB_FINDSTRING, wParam, lParam);
    case CB_SELECTSTRING:
      return ItemChanged(hwnd, ToList(cb, LB_SELECTSTRING, wParam, lParam));
    case CB_SHOWDROPDOWN:
      if (wParam)
        OpenList(hwnd, cb);
      else
        CloseList(hwnd, cb);
      return TRUE;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// The window's text is the chosen item's.
LRESULT GetText(const ComboBox& cb, WPARAM size, LPARAM lParam) {
  char* buffer = LParamTo<char>(lParam);
  if (!buffer || size == 0) return 0;
  const int selected = Selection(cb);
  const std::string text = selected >= 0 ? ItemText(cb, selected) : std::string();
  const size_t copied = std::min(text.size(), static_cast<size_t>(size) - 1);
  text.copy(buffer, copied);
  buffer[copied] = '\0';
  return static_cast<LRESULT>(copied);
}

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    OnCreate(hwnd, LParamTo<const CREATESTRUCT>(lParam));
    return 0;
  }
  ComboBox* cb = States().Find(hwnd);
  if (!cb) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY:
      if (GetCapture() == hwnd) ReleaseCapture();
      if (cb->list) DestroyWindow(cb->list);
      if ((cb = States().Find(hwnd))) cb->list = 0;
      return 0;
    case WM_NCDESTROY:
      States().Forget(hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
      OnPaint(hwnd, *cb);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_ENABLE:
      if (!wParam) CloseList(hwnd, *cb);
      Repaint(hwnd);
      return 0;
    case WM_SETFONT:
      cb->font = wParam;
      ToList(*cb, WM_SETFONT, wParam, lParam);
      FitToField(hwnd, *cb);
      return 0;
    case WM_GETFONT:
      return cb->font;
    case WM_GETTEXT:
      return GetText(*cb, wParam, lParam);
    case WM_GETTEXTLENGTH: {
      const int selected = Selection(*cb);
      return selected >= 0 ? ToList(*cb, LB_GETTEXTLEN, static_cast<WPARAM>(selected)) : 0;
    }
    case WM_GETDLGCODE:
      // While the list is open, Enter and Escape are the list's.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (cb->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
      cb->focused = true;
      Repaint(hwnd);
      NotifyParent(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      cb->focused = false;
      CloseList(hwnd, *cb);
      Repaint(hwnd);
      NotifyParent(hwnd, CBN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(hwnd, *cb, wParam, (HIWORD(lParam) & KF_ALTDOWN) != 0);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN || wParam == VK_UP) {
        OnKeyDown(hwnd, *cb, wParam, true);
        return 0;
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
      OnChar(hwnd, *cb, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(hwnd, PointOf(lParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(hwnd, *cb, PointOf(lParam), wParam);
      return 0;
    default:
      return HandleComboMessage(hwnd, *cb, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterComboBoxClass() {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ComboBoxProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = "combobox";
  RegisterClass(&wc);
}

}  // namespace win::controls
