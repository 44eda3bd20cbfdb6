// MessageBox: a modal pop-up with a caption, the text and its buttons.
#include <algorithm>
#include <map>
#include <string>

#include "win/controls/controls.h"
#include "win/gdi/gdi.h"
#include "win/look/painter.h"
#include "win/menus/menus.h"
#include "win/msgbox/messagebox_internal.h"
#include "win/msgbox/msgbox.h"
#include "win/wm/core/frame_layout.h"
#include "win/wm/wm.h"

namespace win::msgbox {
namespace {

// Runs a modal message box from creation to answer. MessageBox creates a hidden window, records
// its BoxState in a map keyed by window handle, measures the text, lays out the controls, then
// pumps messages itself. Button clicks and close requests arrive through BoxProc, keys through
// HandleBoxKey, and both only record an answer with Finish. The loop sees the answer on its next
// turn, and MessageBox then reads it, re-enables the owner and destroys the window, which erases
// the state.
constexpr LONG kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// buttons and buttonWindows run in parallel: index i in one is index i in the other. escapeResult
// 0 means that Escape and closing give no answer, and result counts only once done is set.
struct BoxState {
  std::vector<BoxButton> buttons;
  std::vector<HWND> buttonWindows;
  int escapeResult = 0;
  int result = 0;
  bool done = false;
};

// Keyed by window, so a box opened while another is up has its own entry. A std::map does not move
// its entries on insertion, so references to them last until WM_NCDESTROY erases the entry.
std::map<HWND, BoxState>& Boxes() {
  static std::map<HWND, BoxState> boxes;
  return boxes;
}

BoxState* FindBox(HWND box) {
  auto it = Boxes().find(box);
  return it == Boxes().end() ? nullptr : &it->second;
}

// The first answer wins; later ones are ignored. A result of 0 is refused, which keeps a Yes/No
// box open when it gets WM_CLOSE.
void Finish(HWND box, int result) {
  BoxState* state = FindBox(box);
  if (state == nullptr || state->done || result == 0) return;
  state->result = result;
  state->done = true;
}

bool IsBoxButton(const BoxState& state, int id) {
  for (const BoxButton& b : state.buttons) {
    if (b.id == id) return true;
  }
  return false;
}

LRESULT BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND: {
      BoxState* state = FindBox(hwnd);
      // The notification code is in the high word of lParam. Other notifications, and ids that are
      // not among the buttons, answer nothing.
      if (state != nullptr && IsBoxButton(*state, wParam) && HIWORD(lParam) == BN_CLICKED) {
        Finish(hwnd, wParam);
      }
      return 0;
    }
    case WM_CLOSE: {
      BoxState* state = FindBox(hwnd);
      if (state != nullptr) Finish(hwnd, state->escapeResult);
      return 0;  // the modal loop destroys the box
    }
    case WM_NCDESTROY:
      // From here FindBox returns null for this window, which also ends the modal loop if the box
      // was destroyed without an answer.
      Boxes().erase(hwnd);
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Climbs from a child control to the window that has to be disabled as the owner. The limit of 64
// steps ends the walk even if the parent chain never does.
HWND TopLevelOf(HWND hwnd) {
  for (int depth = 0; depth < 64 && hwnd != 0 && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD);
       ++depth) {
    hwnd = GetParent(hwnd);
  }
  return hwnd;
}

bool InBox(HWND box, HWND hwnd) { return hwnd != 0 && (hwnd == box || IsChild(box, hwnd)); }

int FocusedButtonIndex(const BoxState& state) {
  HWND focus = GetFocus();
  for (size_t i = 0; i < state.buttonWindows.size(); ++i) {
    if (state.buttonWindows[i] == focus) return static_cast<int>(i);
  }
  return -1;
}

// The focused button is the default one: it wears the thick frame and is
// what Enter presses.
void FocusButton(const BoxState& state, int index) {
  const int count = static_cast<int>(state.buttonWindows.size());
  if (count == 0) return;
  // Wraps at both ends: with three buttons, -1 becomes (-1 + 3) % 3 = 2 and 3 becomes 0.
  index = (index % count + count) % count;
  for (int i = 0; i < count; ++i) {
    SendMessage(state.buttonWindows[static_cast<size_t>(i)], BM_SETSTYLE,
                i == index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
  SetFocus(state.buttonWindows[static_cast<size_t>(index)]);
}

// Keys the box handles itself, wherever the focus is; true when used up.
bool HandleBoxKey(HWND box, const MSG& msg) {
  BoxState* state = FindBox(box);
  if (state == nullptr) return false;
  const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool keyMessage = keyDown || msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP ||
                          msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (!keyMessage) return false;
  const bool toBox = InBox(box, msg.hwnd);
  // Key-ups and characters for the box's own windows go on to be dispatched, so a button sees the
  // release of Space.
  if (!keyDown) return !toBox;  // key-ups and characters elsewhere are dropped
  const WORD vk = msg.wParam;
  const int focused = FocusedButtonIndex(*state);
  switch (vk) {
    case VK_RETURN: {
      // Without a focused button, Enter takes the one that still has the default style, or the
      // first if none has. The low four style bits hold the button's kind.
      int index = focused >= 0 ? focused : 0;
      for (size_t i = 0; focused < 0 && i < state->buttonWindows.size(); ++i) {
        if ((GetWindowLong(state->buttonWindows[i], GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) {
          index = static_cast<int>(i);
        }
      }
      if (index < static_cast<int>(state->buttons.size())) {
        Finish(box, state->buttons[static_cast<size_t>(index)].id);
      }
      return true;
    }
    case VK_ESCAPE:
      if (state->escapeResult != 0) {
        Finish(box, state->escapeResult);
      } else {
        MessageBeep(0);
      }
      return true;
    case VK_TAB:
      // With no button focused, focused is -1, so a plain Tab lands on index 0.
      FocusButton(*state, focused + (GetKeyState(VK_SHIFT) < 0 ? -1 : 1));
      return true;
    case VK_LEFT:
    case VK_UP:
      FocusButton(*state, focused < 0 ? 0 : focused - 1);
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      FocusButton(*state, focused + 1);
      return true;
    default:
      break;
  }
  // Virtual key codes of letters and digits equal their upper-case ASCII codes, so they compare
  // directly with a label's mnemonic. Alt is not required.
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
    for (const BoxButton& b : state->buttons) {
      if (paint::MnemonicOf(b.label) == static_cast<char>(vk)) {
        Finish(box, b.id);
        return true;
      }
    }
  }
  if (msg.message == WM_SYSKEYDOWN && vk == VK_F4) return false;  // closes the box
  // Other keys reach the box's own windows only (Space presses a button).
  return !toBox;
}

// Mouse movement is not listed, so it is still dispatched to windows outside the box.
bool IsMouseButtonMessage(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

struct Measured {
  int charWidth = 0, textHeight = 0;
  int textWidth = 0, textLinesHeight = 0;
  int captionWidth = 0, widestLabel = 0;
};

// Needs the box's window for a device context, so it runs before the final size is known. Empty
// text leaves its sizes at 0, and ComputeLayout then reserves one line of height.
Measured Measure(HWND box, const std::string& text, const std::string& caption,
                 const std::vector<BoxButton>& buttons, int screenWidth) {
  Measured m;
  HDC hdc = GetDC(box);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  m.charWidth = std::max<int>(1, tm.tmAveCharWidth);
  m.textHeight = std::max<int>(1, tm.tmHeight);
  if (!text.empty()) {
    std::string lines = paint::OneLineBreak(text);
    RECT r;
    SetRect(&r, 0, 0, MaxTextWidth(screenWidth, m.charWidth), 0);
    // DT_CALCRECT only resizes r to the wrapped text and draws nothing. DT_NOPREFIX matches the
    // static control's SS_NOPREFIX, so an ampersand is measured as it is shown.
    DrawText(hdc, lines.c_str(), static_cast<int>(lines.size()), &r,
             DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    m.textWidth = std::min<int>(r.right - r.left + 1, MaxTextWidth(screenWidth, m.charWidth));
    m.textLinesHeight = r.bottom - r.top;
  }
  if (!caption.empty()) {
    // GetTextExtent packs the width in the low word and the height in the high word.
    m.captionWidth = LOWORD(GetTextExtent(hdc, caption.c_str(), static_cast<int>(caption.size())));
  }
  for (const BoxButton& b : buttons) {
    m.widestLabel = std::max(m.widestLabel, paint::TextWidth(hdc, b.label));
  }
  ReleaseDC(box, hdc);
  return m;
}

}  // namespace

// Must run before the first MessageBox: without the class CreateWindow fails and MessageBox
// returns 0. The background is a system colour index plus one, the form a window class expects.
void RegisterMessageBoxClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = BoxProc;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kClassName;
  RegisterClass(&wc);
}

}  // namespace win::msgbox

int MessageBox(HWND hWndOwner, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  using namespace win::msgbox;
  const std::string text = lpText ? lpText : "";
  const std::string caption = lpCaption ? lpCaption : "Error";
  HWND owner = IsWindow(hWndOwner) ? TopLevelOf(hWndOwner) : 0;
  HWND focusBefore = GetFocus();
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);

  // The 100 by 100 size is provisional, and without WS_VISIBLE the box stays hidden until it has
  // been measured, filled and moved.
  HWND box =
      CreateWindow(kClassName, caption.c_str(), kBoxStyle, 0, 0, 100, 100, owner, 0, 0, nullptr);
  if (box == 0) return 0;
  BoxState& state = Boxes()[box];
  state.buttons = ButtonsFor(uType);
  state.escapeResult = EscapeResultFor(uType);

  Measured m = Measure(box, text, caption, state.buttons, screenWidth);
  LayoutInput in;
  in.charWidth = m.charWidth;
  in.textHeight = m.textHeight;
  in.textWidth = m.textWidth;
  in.textLinesHeight = m.textLinesHeight;
  in.captionWidth = m.captionWidth;
  in.widestLabel = m.widestLabel;
  in.buttonCount = static_cast<int>(state.buttons.size());
  in.screenWidth = screenWidth;
  in.screenHeight = screenHeight;
  Layout layout = ComputeLayout(in);

  CreateWindow("static", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
               layout.text.left, layout.text.top, layout.text.right - layout.text.left,
               layout.text.bottom - layout.text.top, box, static_cast<HMENU>(kTextId), 0, nullptr);
  // MB_DEFBUTTON2 (0x0100) gives index 1; in a box with only OK that is out of range and becomes
  // 0.
  const int defaultIndex = DefaultIndexFor(uType, static_cast<int>(state.buttons.size()));
  for (size_t i = 0; i < state.buttons.size(); ++i) {
    const RECT& r = layout.buttons[i];
    LONG style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                 (static_cast<int>(i) == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND button =
        CreateWindow("button", state.buttons[i].label, style, r.left, r.top, r.right - r.left,
                     r.bottom - r.top, box, static_cast<HMENU>(state.buttons[i].id), 0, nullptr);
    state.buttonWindows.push_back(button);
  }
  if (state.escapeResult == 0) {
    EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  }

  // The layout gives client sizes, so the frame and caption are added to get the window size.
  win::nc::Insets insets = win::nc::ClientInsets(kBoxStyle, false, false);
  const int width = layout.clientWidth + insets.left + insets.right;
  const int height = layout.clientHeight + insets.top + insets.bottom;
  RECT over;
  if (owner != 0) {
    GetWindowRect(owner, &over);
  } else {
    SetRect(&over, 0, 0, screenWidth, screenHeight);
  }
  POINT at = CenteredPosition(over, width, height, screenWidth, screenHeight);
  MoveWindow(box, at.x, at.y, width, height, FALSE);

  // Remembered so that an owner that was already disabled, say by an outer modal window, stays
  // disabled afterwards.
  const bool ownerWasEnabled = owner != 0 && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  ShowWindow(box, SW_SHOW);
  FocusButton(state, defaultIndex);

  MSG msg;
  for (;;) {
    // Looked up afresh each turn, because a dispatched message may have destroyed the box and
    // erased its entry.
    BoxState* current = FindBox(box);
    if (current == nullptr || current->done || !IsWindow(box)) break;
    // A zero return means WM_QUIT, which has now left the queue, so it is posted again. Unless an
    // answer was recorded, the box then returns 0.
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      break;
    }
    if (HandleBoxKey(box, msg)) continue;
    // Clicks outside the box go nowhere while it is up.
    if (IsMouseButtonMessage(msg.message) && !InBox(box, msg.hwnd)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  BoxState* finished = FindBox(box);
  // Copied before DestroyWindow, whose WM_NCDESTROY erases the entry.
  const int result = finished != nullptr && finished->done ? finished->result : 0;
  // Enabled before the box goes, since a disabled owner could not take the activation back.
  if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(box)) DestroyWindow(box);
  if (focusBefore != 0 && IsWindow(focusBefore)) SetFocus(focusBefore);
  return result;
}
