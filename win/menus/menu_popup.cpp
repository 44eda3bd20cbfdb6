// The pop-up window that shows the items of one menu while it is tracked.
#include <algorithm>
#include <map>

#include "win/gdi/gdi.h"
#include "win/look/painter.h"
#include "win/menus/menu_internal.h"
#include "win/wm/core/frame_layout.h"

namespace win::menu {
namespace {

// Keeps one state record per pop-up window, holding its menu, its measured layout and its selected
// item, and serves creation, painting, selection and hit testing from it. CreatePopupWindow adds
// the record and WM_NCDESTROY removes it, so lookups by window tolerate one that is already gone.
// The class must be registered before the first pop-up is created. The items themselves are read
// from the menu table at each paint, whereas their rectangles stay as measured at creation.
constexpr LONG kPopupStyle = WS_POPUP | WS_BORDER | WS_CLIPSIBLINGS;

struct PopupState {
  HMENU menu = 0;
  int selected = -1;
  PopupLayout layout;
};

std::map<HWND, PopupState>& Popups() {
  static std::map<HWND, PopupState> popups;
  return popups;
}

PopupState* FindPopup(HWND hwnd) {
  auto it = Popups().find(hwnd);
  return it == Popups().end() ? nullptr : &it->second;
}

// BeginPaint and EndPaint run even when the record or the menu is gone; without them the window
// would stay invalid and keep getting WM_PAINT.
void PaintPopup(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  PopupState* state = FindPopup(hwnd);
  const Menu* menu = state ? FindMenu(state->menu) : nullptr;
  RECT client;
  GetClientRect(hwnd, &client);
  paint::PopupBackground(hdc, client);
  if (menu != nullptr) {
    // The menu may have gained or lost items since the layout was measured, so only indexes valid
    // in both are drawn.
    size_t count = std::min(menu->items.size(), state->layout.items.size());
    for (size_t i = 0; i < count; ++i) {
      const Item& item = menu->items[i];
      const RECT& r = state->layout.items[i];
      if (IsSeparator(item)) {
        paint::PopupSeparator(hdc, r);
      } else {
        paint::PopupItem(hdc, r, item.text, static_cast<int>(i) == state->selected,
                         IsUnavailable(item), (item.flags & MF_CHECKED) != 0,
                         state->layout.textLeft, state->layout.rightEdge);
      }
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      PaintPopup(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills every pixel
    case WM_NCDESTROY:
      Popups().erase(hwnd);
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Index -1, meaning no selection, falls out here, so SetPopupSelection can pass old and new index
// alike.
void InvalidateItem(HWND hwnd, const PopupState& state, int index) {
  if (index < 0 || index >= static_cast<int>(state.layout.items.size())) return;
  InvalidateRect(hwnd, &state.layout.items[static_cast<size_t>(index)], FALSE);
}

}  // namespace

void RegisterPopupClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = PopupProc;
  wc.lpszClassName = kPopupClassName;
  RegisterClass(&wc);
}

HWND CreatePopupWindow(HWND owner, HMENU handle, int x, int y) {
  const Menu* menu = FindMenu(handle);
  if (menu == nullptr) return 0;
  // Created 1 by 1 and without WS_VISIBLE, because measuring the items needs a DC of this window;
  // MoveWindow below gives it the real size before it is shown.
  HWND popup = CreateWindow(kPopupClassName, "", kPopupStyle, x, y, 1, 1, owner, 0, 0, nullptr);
  if (popup == 0) return 0;
  PopupState& state = Popups()[popup];
  state.menu = handle;
  HDC hdc = GetDC(popup);
  state.layout = LayoutPopup(*menu, hdc);
  ReleaseDC(popup, hdc);
  // The same style as in CreateWindow, so that the client area comes out exactly as large as the
  // layout.
  nc::Insets insets = nc::ClientInsets(kPopupStyle, false, false);
  int width = state.layout.width + insets.left + insets.right;
  int height = state.layout.height + insets.top + insets.bottom;
  // Kept on the screen: pushed left from the right edge, up from the bottom.
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // On a 640 wide screen a 200 wide pop-up asked for at x = 500 moves to 440.
  if (x + width > screenWidth) x = screenWidth - width;
  if (y + height > screenHeight) y = screenHeight - height;
  // Tested last, so a pop-up larger than the screen keeps its left and top edges visible.
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  MoveWindow(popup, x, y, width, height, FALSE);
  return popup;
}

// Repaints just the rows that lose and gain the highlight, and nothing when the selection stays
// the same.
void SetPopupSelection(HWND popup, int index) {
  PopupState* state = FindPopup(popup);
  if (state == nullptr || state->selected == index) return;
  InvalidateItem(popup, *state, state->selected);
  state->selected = index;
  InvalidateItem(popup, *state, index);
}

int PopupSelection(HWND popup) {
  PopupState* state = FindPopup(popup);
  return state ? state->selected : -1;
}

HMENU PopupMenuOf(HWND popup) {
  PopupState* state = FindPopup(popup);
  return state ? state->menu : 0;
}

// Separators count as items here, so callers filter them out. PtInRect leaves out the right and
// bottom edges, so a point between two touching rows belongs to one of them.
int PopupItemAt(HWND popup, POINT screen) {
  PopupState* state = FindPopup(popup);
  if (state == nullptr) return -1;
  POINT pt = screen;
  ScreenToClient(popup, &pt);
  for (size_t i = 0; i < state->layout.items.size(); ++i) {
    if (PtInRect(&state->layout.items[i], pt)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace win::menu
