// Menu-bar tracking: a modal loop that reads the mouse and the keyboard
// itself, opens the pop-ups and ends with the chosen command posted to the
// owner.
#include <cctype>

#include "win/gdi/gdi.h"
#include "win/look/painter.h"
#include "win/menus/menu_internal.h"
#include "win/wm/frame/nonclient.h"
#include "win/wm/wm.h"
#include "win/wm/wm_layer.h"

namespace win::menu {
namespace {

// The title index that stands for the system menu.
constexpr int kSystemTitle = -2;
// Titles of the bar count from 0, so both special values are negative and cannot be mistaken for
// one.
constexpr int kNoTitle = -1;

// The state of one menu loop, living on the stack of TrackMenuBar. Start checks the owner,
// measures the titles and makes the first move; Run then feeds messages to HandleMessage, whose
// handlers open and close pop-ups until done_ is set. The handlers only record a choice, and Run
// posts it at the end. With popup_ at 0 the keys work on the titles, otherwise on the items of the
// open pop-up.
class Tracker {
 public:
  explicit Tracker(HWND owner);
  ~Tracker();
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;

  static Tracker* Current() { return current_; }
  HWND owner() const { return owner_; }
  int hot() const { return hot_; }

  // Sets up the first state; false when there is nothing to track.
  bool Start(wm::MenuStart how, POINT screenPt, char mnemonic);
  void Run();

 private:
  int TitleCount() const;
  const Item* TitleItem(int title) const;
  int TitleAt(POINT screen) const;
  bool InPopup(POINT screen) const;
  int TitleWithMnemonic(char letter) const;

  void SetHot(int title);
  // Opens the pop-up of a title; selects its first item when asked. A title
  // without pop-up is a command of its own and is chosen.
  void Open(int title, bool selectFirst, bool selectLast = false);
  void ClosePopup();
  void Choose(const Item& item, bool system);
  // Just ends the loop; as chosen_ stays false, Run posts nothing.
  void Cancel() { done_ = true; }
  void MoveSelection(int step);
  void MoveTitle(int step);

  bool HandleMessage(const MSG& msg);
  void OnKey(WORD vk, bool alt);
  void OnLetter(char letter);
  void OnMouseMove(POINT screen);
  void OnButtonDown(POINT screen);
  void OnButtonUp(POINT screen);

  // The innermost running tracker, through which HotTitle answers the bar painter.
  static Tracker* current_;

  HWND owner_;
  HMENU bar_ = 0;
  HMENU system_ = 0;
  std::vector<RECT> titleRects_;  // screen coordinates
  RECT stripScreen_{};
  // Stays empty when the window shows no system box; TitleAt then ignores it and Open uses the
  // client corner.
  RECT sysBoxScreen_{};
  // The highlighted title, which may have no pop-up open; openTitle_ is set only while one is.
  int hot_ = kNoTitle;
  int openTitle_ = kNoTitle;
  HWND popup_ = 0;
  bool done_ = false;
  // Set by an Alt press inside the loop, so the release of the Alt that opened the menu does not
  // close it again.
  bool altSeen_ = false;
  bool chosen_ = false;
  bool chosenSystem_ = false;
  // A copy of the id, since the item may be gone by the time Run posts it.
  UINT chosenId_ = 0;
  // The tracker that was current before this one, put back by the destructor.
  Tracker* previous_;
};

Tracker* Tracker::current_ = nullptr;

// Moves a rectangle relative to the window's top-left corner to the screen: left 4 in a window at
// x = 100 becomes 104.
RECT ToScreen(const RECT& r, const RECT& window) {
  RECT out = r;
  OffsetRect(&out, window.left, window.top);
  return out;
}

// The virtual key codes of letters and digits equal their upper-case ASCII characters. Other keys
// give 0, which OnKey ignores.
char KeyLetter(WORD vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<char>(vk);
  return 0;
}

Tracker::Tracker(HWND owner) : owner_(owner), previous_(current_) { current_ = this; }

// Also runs when Start fails, so the pop-up, the capture and current_ are put right on every way
// out. current_ is restored before the frame is invalidated, so the repaint no longer finds this
// tracker's highlight.
Tracker::~Tracker() {
  ClosePopup();
  current_ = previous_;
  if (GetCapture() == owner_) ReleaseCapture();
  // The owner may have been destroyed by a message handled in the loop.
  if (IsWindow(owner_)) win::wm::InvalidateFrame(owner_);
}

int Tracker::TitleCount() const {
  const Menu* menu = FindMenu(bar_);
  return menu ? static_cast<int>(menu->items.size()) : 0;
}

const Item* Tracker::TitleItem(int title) const {
  const Menu* menu = FindMenu(bar_);
  if (menu == nullptr || title < 0 || title >= static_cast<int>(menu->items.size())) {
    return nullptr;
  }
  return &menu->items[static_cast<size_t>(title)];
}

int Tracker::TitleAt(POINT screen) const {
  for (size_t i = 0; i < titleRects_.size(); ++i) {
    if (PtInRect(&titleRects_[i], screen)) return static_cast<int>(i);
  }
  if (system_ != 0 && !IsRectEmpty(&sysBoxScreen_) && PtInRect(&sysBoxScreen_, screen)) {
    return kSystemTitle;
  }
  return kNoTitle;
}

// Uses the window rectangle, so the border counts as inside although PopupItemAt finds no item
// there.
bool Tracker::InPopup(POINT screen) const {
  if (popup_ == 0) return false;
  RECT r;
  GetWindowRect(popup_, &r);
  return PtInRect(&r, screen) != 0;
}

// If several titles share the letter, the first one is taken.
int Tracker::TitleWithMnemonic(char letter) const {
  for (int i = 0; i < TitleCount(); ++i) {
    if (paint::MnemonicOf(TitleItem(i)->text) == letter) return i;
  }
  return kNoTitle;
}

// The title is drawn as part of the frame, so a change asks for a frame repaint; an unchanged
// title returns early to spare one at each mouse move.
void Tracker::SetHot(int title) {
  if (hot_ == title) return;
  hot_ = title;
  win::wm::InvalidateFrame(owner_);
}

void Tracker::ClosePopup() {
  if (popup_ != 0) {
    HWND popup = popup_;
    // Cleared before DestroyWindow, so code that runs during the destruction already sees no open
    // pop-up.
    popup_ = 0;
    if (IsWindow(popup)) DestroyWindow(popup);
  }
  openTitle_ = kNoTitle;
}

// The old pop-up is closed and the highlight moved before the owner hears WM_INITMENUPOPUP; the
// new window is created after it, so changes the owner makes to the items are in the layout.
void Tracker::Open(int title, bool selectFirst, bool selectLast) {
  HMENU menu = 0;
  POINT at{};
  if (title == kSystemTitle) {
    menu = system_;
    if (!IsRectEmpty(&sysBoxScreen_)) {
      at = POINT{sysBoxScreen_.left, sysBoxScreen_.bottom};
    } else {
      // No caption to hang it from (a maximized window): open it at the
      // top-left corner of the client area.
      ClientToScreen(owner_, &at);
    }
  } else {
    const Item* item = TitleItem(title);
    if (item == nullptr) return;
    if (item->popup == 0) {
      ClosePopup();
      SetHot(title);
      if (!IsUnavailable(*item)) Choose(*item, false);
      return;
    }
    if (IsUnavailable(*item)) {
      // A grayed title shows no pop-up.
      ClosePopup();
      SetHot(title);
      return;
    }
    menu = item->popup;
    at = POINT{titleRects_[static_cast<size_t>(title)].left, stripScreen_.bottom};
  }
  if (menu == 0) return;
  ClosePopup();
  SetHot(title);
  int position = title == kSystemTitle ? 0 : title;
  // The low word is the title's position, the high word tells whether it is the system menu: title
  // 2 of the bar sends (2, FALSE).
  SendMessage(owner_, WM_INITMENUPOPUP, menu,
              MAKELPARAM(position, title == kSystemTitle ? TRUE : FALSE));
  // The owner's handler has just run and may have destroyed the window or the menu, so both are
  // looked up again.
  if (done_ || !IsWindow(owner_) || FindMenu(menu) == nullptr) return;
  popup_ = CreatePopupWindow(owner_, menu, at.x, at.y);
  if (popup_ == 0) return;
  openTitle_ = title;
  ShowWindow(popup_, SW_SHOWNA);
  if (selectFirst || selectLast) {
    // With nothing selected, MoveSelection enters from the end its step points away from: step 1
    // finds the first item, step -1 the last.
    SetPopupSelection(popup_, -1);
    MoveSelection(selectLast ? -1 : 1);
  }
}

// Records the choice without testing it, so callers must rule out grayed items first. The command
// goes out from Run, once the pop-up is closed.
void Tracker::Choose(const Item& item, bool system) {
  chosen_ = true;
  chosenSystem_ = system;
  chosenId_ = item.id;
  done_ = true;
}

void Tracker::MoveSelection(int step) {
  const Menu* menu = FindMenu(PopupMenuOf(popup_));
  if (menu == nullptr || menu->items.empty()) return;
  const int count = static_cast<int>(menu->items.size());
  int index = PopupSelection(popup_);
  // A start just outside the list makes the first step land on its edge: with 4 items, -1 + 1
  // gives 0 and 4 - 1 gives 3.
  if (index < 0) index = step > 0 ? -1 : count;
  // Separators are stepped over; grayed items can be highlighted.
  for (int tries = 0; tries < count; ++tries) {
    // The second remainder keeps the result positive in C++: with 4 items, 0 - 1 gives -1, then -1
    // + 4 = 3.
    index = ((index + step) % count + count) % count;
    if (!IsSeparator(menu->items[static_cast<size_t>(index)])) {
      SetPopupSelection(popup_, index);
      return;
    }
  }
}

// Left and Right cycle through the bar's titles only: the system menu is
// reached with Alt+Space or its box, since a maximized window shows no box
// it could drop from.
void Tracker::MoveTitle(int step) {
  const int count = TitleCount();
  int from = popup_ ? openTitle_ : hot_;
  int to;
  if (count == 0) return;
  // The system menu has no place in the cycle: Right goes from it to the first title, Left to the
  // last.
  if (from == kSystemTitle || from == kNoTitle) {
    to = step > 0 ? 0 : count - 1;
  } else {
    to = ((from + step) % count + count) % count;
  }
  // An open pop-up moves along with the title; otherwise only the highlight does.
  if (popup_ != 0) {
    Open(to, true);
  } else {
    SetHot(to);
  }
}

// With no pop-up open the letter picks a title, otherwise an item of the pop-up. A letter that
// fits nothing beeps and leaves the menu as it is.
void Tracker::OnLetter(char letter) {
  if (popup_ == 0) {
    int title = TitleWithMnemonic(letter);
    if (title == kNoTitle) {
      MessageBeep(0);
      return;
    }
    Open(title, true);
    return;
  }
  const Menu* menu = FindMenu(PopupMenuOf(popup_));
  if (menu == nullptr) return;
  std::vector<int> matches;
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const Item& item = menu->items[i];
    if (!IsSeparator(item) && paint::MnemonicOf(item.text) == letter) {
      matches.push_back(static_cast<int>(i));
    }
  }
  if (matches.empty()) {
    MessageBeep(0);
    return;
  }
  if (matches.size() > 1) {
    // Several items share the letter: each press moves to the next of them
    // and Enter chooses, so that none of them is chosen by surprise.
    int current = PopupSelection(popup_);
    // The matches are in rising order, and the first is the fallback for wrapping: with matches 1,
    // 4 and 6, a selection at 4 moves to 6 and one at 6 goes back to 1.
    int next = matches.front();
    for (int index : matches) {
      if (index > current) {
        next = index;
        break;
      }
    }
    SetPopupSelection(popup_, next);
    return;
  }
  const Item& item = menu->items[static_cast<size_t>(matches.front())];
  SetPopupSelection(popup_, matches.front());
  // A grayed item is highlighted but not chosen, and the menu stays open.
  if (IsUnavailable(item)) {
    MessageBeep(0);
    return;
  }
  Choose(item, openTitle_ == kSystemTitle);
}

void Tracker::OnKey(WORD vk, bool alt) {
  // Only Alt pressed and released alone leaves the menu: Alt held for a
  // title's letter (Alt+I with the bar already selected) opens that title.
  if (vk != VK_MENU) altSeen_ = false;
  switch (vk) {
    case VK_MENU:
      altSeen_ = true;
      return;
    case VK_F10:
      Cancel();
      return;
    case VK_ESCAPE:
      if (popup_ != 0) {
        int title = openTitle_;
        ClosePopup();
        SetHot(title == kSystemTitle ? (TitleCount() > 0 ? 0 : kNoTitle) : title);
        if (hot_ == kNoTitle) Cancel();
      } else {
        Cancel();
      }
      return;
    case VK_LEFT:
      MoveTitle(-1);
      return;
    case VK_RIGHT:
      MoveTitle(1);
      return;
    case VK_UP:
    case VK_DOWN:
      if (popup_ != 0) {
        MoveSelection(vk == VK_DOWN ? 1 : -1);
      } else if (hot_ != kNoTitle) {
        Open(hot_, vk == VK_DOWN, vk == VK_UP);
      }
      return;
    case VK_RETURN:
      if (popup_ != 0) {
        const Menu* menu = FindMenu(PopupMenuOf(popup_));
        int index = PopupSelection(popup_);
        if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->items.size())) return;
        const Item& item = menu->items[static_cast<size_t>(index)];
        if (IsUnavailable(item)) {
          MessageBeep(0);  // a grayed item stays highlighted and the menu open
          return;
        }
        Choose(item, openTitle_ == kSystemTitle);
      } else if (hot_ != kNoTitle) {
        Open(hot_, true);
      }
      return;
    case VK_SPACE:
      if (alt && system_ != 0) {
        Open(kSystemTitle, true);
        return;
      }
      break;
    default:
      break;
  }
  if (char letter = KeyLetter(vk)) OnLetter(letter);
}

void Tracker::OnMouseMove(POINT screen) {
  // The open pop-up lies above whatever it covers, the bar included.
  int title = InPopup(screen) ? kNoTitle : TitleAt(screen);
  if (title != kNoTitle) {
    if (popup_ != 0 && title != openTitle_) {
      Open(title, false);
    } else if (popup_ == 0) {
      // Before a pop-up is open, moving the mouse only shifts the highlight.
      SetHot(title);
    }
    return;
  }
  if (popup_ == 0) return;
  // Outside the pop-up the index is -1, which clears the selection there.
  int index = InPopup(screen) ? PopupItemAt(popup_, screen) : -1;
  const Menu* menu = FindMenu(PopupMenuOf(popup_));
  if (menu != nullptr && index >= 0 && IsSeparator(menu->items[static_cast<size_t>(index)])) {
    index = -1;
  }
  SetPopupSelection(popup_, index);
}

void Tracker::OnButtonDown(POINT screen) {
  int title = InPopup(screen) ? kNoTitle : TitleAt(screen);
  if (title != kNoTitle) {
    if (popup_ != 0 && title == openTitle_) {
      Cancel();  // a second click on the open title closes the menu
    } else {
      Open(title, false);
    }
    return;
  }
  if (InPopup(screen)) {
    // A press inside the pop-up just highlights the item; the choice is made when the button is
    // released.
    OnMouseMove(screen);
    return;
  }
  Cancel();  // a click anywhere else closes the menu and is used up
}

// A release outside the pop-up does nothing, so a click on a title leaves its menu open, while
// pressing on a title, dragging down and releasing on an item chooses it in one movement.
// Separators and grayed items keep the menu open.
void Tracker::OnButtonUp(POINT screen) {
  if (!InPopup(screen)) return;
  const Menu* menu = FindMenu(PopupMenuOf(popup_));
  int index = PopupItemAt(popup_, screen);
  if (menu == nullptr || index < 0) return;
  const Item& item = menu->items[static_cast<size_t>(index)];
  if (IsSeparator(item) || IsUnavailable(item)) return;
  Choose(item, openTitle_ == kSystemTitle);
}

// True means the message is used up; on false Run dispatches it, so that painting, timers and the
// like go on while the menu is open.
bool Tracker::HandleMessage(const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      OnKey(msg.wParam, msg.message == WM_SYSKEYDOWN || (HIWORD(msg.lParam) & KF_ALTDOWN));
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // Alt pressed and released again inside the loop leaves the menu.
      if (msg.wParam == VK_MENU && altSeen_) Cancel();
      return true;
    case WM_CHAR:
    case WM_SYSCHAR:
      // Letters are read from the key itself; a character left over from
      // the key that opened the menu must not choose an item.
      return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      // The words are read as signed, since captured mouse positions can lie left of or above the
      // client area: 0xFFFB means -5, not 65531.
      POINT pt{static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))};
      if (IsWindow(msg.hwnd)) ClientToScreen(msg.hwnd, &pt);
      if (msg.message == WM_MOUSEMOVE) {
        OnMouseMove(pt);
      } else if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP) {
        OnButtonUp(pt);
      } else {
        OnButtonDown(pt);
      }
      return true;
    }
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN: {
      // Non-client mouse messages already carry screen coordinates, so there is no ClientToScreen
      // here.
      POINT pt{static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))};
      if (msg.message == WM_NCMOUSEMOVE) {
        OnMouseMove(pt);
      } else if (msg.message == WM_NCLBUTTONUP) {
        OnButtonUp(pt);
      } else {
        OnButtonDown(pt);
      }
      return true;
    }
    default:
      return false;
  }
}

bool Tracker::Start(wm::MenuStart how, POINT screenPt, char mnemonic) {
  LONG style = GetWindowLong(owner_, GWL_STYLE);
  if (style & WS_CHILD) return false;
  bar_ = GetMenu(owner_);
  // A handle that names no menu counts as no bar; the system menu can still be tracked.
  if (FindMenu(bar_) == nullptr) bar_ = 0;
  if (style & WS_SYSMENU) system_ = GetSystemMenu(owner_, FALSE);
  if (bar_ == 0 && system_ == 0) return false;

  RECT window;
  GetWindowRect(owner_, &window);
  RECT strip = nc::MenuStripRect(owner_);
  stripScreen_ = ToScreen(strip, window);
  RECT box = nc::SystemBoxRect(owner_);
  if (!IsRectEmpty(&box)) {
    box.right += 1;  // the line right of the box belongs to it
    sysBoxScreen_ = ToScreen(box, window);
  }

  // The letter is checked before WM_INITMENU and SetCapture, so a wrong one neither disturbs the
  // owner nor takes the mouse.
  if (how == wm::MenuStart::Mnemonic) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(mnemonic)));
    // A space as mnemonic stands for the system menu.
    bool wantsSystem = letter == ' ' && system_ != 0;
    if (!wantsSystem && (bar_ == 0 || letter == 0)) {
      MessageBeep(0);
      return false;
    }
    if (!wantsSystem) {
      // A letter no title has beeps and opens nothing.
      const Menu* menu = FindMenu(bar_);
      bool found = false;
      for (const Item& item : menu->items) found = found || paint::MnemonicOf(item.text) == letter;
      if (!found) {
        MessageBeep(0);
        return false;
      }
    }
  }

  // Sent before the titles are measured, so changes the owner makes to the bar now are in the
  // rectangles.
  SendMessage(owner_, WM_INITMENU, bar_ != 0 ? bar_ : system_, 0);
  if (!IsWindow(owner_)) return false;
  if (bar_ != 0 && !IsRectEmpty(&strip)) {
    HDC hdc = GetWindowDC(owner_);
    std::vector<RECT> rects = BarItemRects(*FindMenu(bar_), hdc, strip);
    ReleaseDC(owner_, hdc);
    for (const RECT& r : rects) titleRects_.push_back(ToScreen(r, window));
  }
  // With the capture, mouse messages come to the owner wherever the pointer is on its way through
  // the menus. Run treats losing it as the end of the menu.
  SetCapture(owner_);

  switch (how) {
    case wm::MenuStart::Mouse: {
      int title = TitleAt(screenPt);
      // The point lies on no title; the destructor gives the capture back.
      if (title == kNoTitle) return false;
      OnButtonDown(screenPt);
      break;
    }
    case wm::MenuStart::Keyboard:
      if (TitleCount() > 0) {
        // The keyboard highlights the first title without opening it; a window without titles goes
        // straight to its system menu.
        SetHot(0);
      } else {
        Open(kSystemTitle, true);
      }
      break;
    case wm::MenuStart::Mnemonic: {
      char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(mnemonic)));
      if (letter == ' ' && system_ != 0) {
        Open(kSystemTitle, true);
      } else {
        // Looked up again, because the owner may have changed the titles during WM_INITMENU.
        int title = TitleWithMnemonic(letter);
        if (title == kNoTitle) return false;
        Open(title, true);
      }
      break;
    }
  }
  return true;
}

// Pulls messages until a handler sets done_, the owner is destroyed or the capture is lost. Of
// these only done_ can lead to a command.
void Tracker::Run() {
  while (!done_) {
    if (!IsWindow(owner_)) return;
    if (GetCapture() != owner_) return;  // someone else took the mouse
    MSG msg;
    if (!GetMessage(&msg, 0, 0, 0)) {
      // GetMessage has taken WM_QUIT off the queue, so it is posted again with its exit code;
      // otherwise the outer loop would not see it.
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      return;
    }
    // TranslateMessage is not called, so keys pressed inside the loop make no WM_CHAR.
    if (!HandleMessage(msg)) DispatchMessage(&msg);
  }
  if (!chosen_ || !IsWindow(owner_)) return;
  ClosePopup();
  // Posted rather than sent, so the command waits in the queue until the menu loop has returned.
  // Items of the system menu, such as SC_CLOSE, go out as WM_SYSCOMMAND.
  PostMessage(owner_, chosenSystem_ ? WM_SYSCOMMAND : WM_COMMAND, chosenId_, 0);
}

}  // namespace

int HotTitle(HWND hwnd) {
  const Tracker* tracker = Tracker::Current();
  // A highlighted system menu is -2 inside the tracker and comes out as -1, as no title of the bar
  // is lit.
  if (tracker == nullptr || tracker->owner() != hwnd || tracker->hot() < 0) return -1;
  return tracker->hot();
}

// Returns once the menu is closed. The Tracker is a local, so its destructor cleans up whether or
// not Start succeeds.
void TrackMenuBar(HWND owner, wm::MenuStart how, POINT screenPt, char mnemonic) {
  if (!IsWindow(owner)) return;
  Tracker tracker(owner);
  if (tracker.Start(how, screenPt, mnemonic)) tracker.Run();
}

}  // namespace win::menu
