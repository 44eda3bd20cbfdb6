// What a window is: its relatives, its longs and words, its text, its menu.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "win/kernel/kernel.h"
#include "win/wm/core/enum.h"
#include "win/wm/core/wm_state.h"
#include "win/wm/wm_layer.h"

using win::wm::FindWin;
using win::wm::Window;

// Answers questions about a window by resolving its handle through FindWin on each call, so an
// unknown handle yields 0 or an empty result. Style decides much of it: a child has a parent and
// an id, a top-level window an owner and a menu. Numbered longs and words come from named fields
// or from the window's extra bytes, and text is fetched and set by message, so the window
// procedure has its say.
BOOL IsWindow(HWND hWnd) { return FindWin(hWnd) ? TRUE : FALSE; }

// A child's parent, or a top-level window's owner.
HWND GetParent(HWND hWnd) {
  Window* w = FindWin(hWnd);
  if (!w) return 0;
  return win::wm::IsChildStyle(w->style) ? w->parent : w->owner;
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
  Window* w = FindWin(hWnd);
  if (!w) return 0;
  if (uCmd == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  if (uCmd == GW_OWNER) return win::wm::IsChildStyle(w->style) ? 0 : w->owner;
  const std::vector<HWND>& siblings = win::wm::SiblingList(*w);
  // From here on the answer depends on the window's place among its siblings. In a list A, B, C,
  // the next after B is C and the previous is A; past either end the result is 0.
  if (siblings.empty()) return 0;
  if (uCmd == GW_HWNDFIRST) return siblings.front();
  if (uCmd == GW_HWNDLAST) return siblings.back();
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] != hWnd) continue;
    if (uCmd == GW_HWNDNEXT) return i + 1 < siblings.size() ? siblings[i + 1] : 0;
    if (uCmd == GW_HWNDPREV) return i > 0 ? siblings[i - 1] : 0;
  }
  return 0;
}

int GetDlgCtrlID(HWND hWnd) {
  Window* w = FindWin(hWnd);
  return w && win::wm::IsChildStyle(w->style) ? w->id : 0;
}

BOOL IsChild(HWND hWndParent, HWND hWnd) {
  // The helper counts a window as part of itself, so equality is ruled out first.
  return hWnd != hWndParent && FindWin(hWndParent) && win::wm::IsSelfOrDescendant(hWndParent, hWnd)
             ? TRUE
             : FALSE;
}

namespace {

// The sign is tested before the cast, since a negative offset would turn into a huge one. With 4
// extra bytes a WORD fits at offset 2 but not at 3. Negative indexes that the callers' switches
// don't handle are refused here too.
bool ExtraFits(const Window& w, int offset, size_t size) {
  return offset >= 0 && static_cast<size_t>(offset) + size <= w.extra.size();
}

}  // namespace

LONG GetWindowLong(HWND hWnd, int nIndex) {
  Window* w = FindWin(hWnd);
  if (!w) return 0;
  switch (nIndex) {
    case GWL_WNDPROC:
      // The procedure is handed out as a procedure instance, the form that SetWindowLong and
      // CallWindowProc take back.
      return static_cast<LONG>(static_cast<uint32_t>(MakeProcInstance(w->proc, w->instance)));
    case GWL_STYLE:
      return w->style;
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    default: {
      if (!ExtraFits(*w, nIndex, sizeof(LONG))) return 0;
      LONG value;
      // The offset is in bytes and need not be aligned for the type, hence memcpy and not a cast
      // pointer.
      std::memcpy(&value, w->extra.data() + nIndex, sizeof value);
      return value;
    }
  }
}

// GWL_WNDPROC takes a procedure instance of a window procedure and gives the
// previous one back; anything else leaves the procedure as it is.
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong) {
  Window* w = FindWin(hWnd);
  if (!w) return 0;
  switch (nIndex) {
    case GWL_WNDPROC: {
      WNDPROCFN proc = ProcInstanceWndProc(static_cast<FARPROC>(static_cast<uint32_t>(dwNewLong)));
      if (!proc) return 0;
      // Read before the assignment below, or the caller would get the new procedure back and lose
      // the one to chain to.
      LONG previous = GetWindowLong(hWnd, GWL_WNDPROC);
      w->proc = proc;
      return previous;
    }
    case GWL_STYLE: {
      LONG previous = w->style;
      // Only the stored value changes: nothing is repainted or laid out again here.
      w->style = dwNewLong;
      return previous;
    }
    case GWL_EXSTYLE: {
      LONG previous = static_cast<LONG>(w->exStyle);
      w->exStyle = static_cast<DWORD>(dwNewLong);
      return previous;
    }
    default: {
      if (!ExtraFits(*w, nIndex, sizeof(LONG))) return 0;
      LONG previous;
      std::memcpy(&previous, w->extra.data() + nIndex, sizeof previous);
      std::memcpy(w->extra.data() + nIndex, &dwNewLong, sizeof dwNewLong);
      return previous;
    }
  }
}

WORD GetWindowWord(HWND hWnd, int nIndex) {
  Window* w = FindWin(hWnd);
  if (!w) return 0;
  switch (nIndex) {
    case GWW_ID:
      return win::wm::IsChildStyle(w->style) ? w->id : 0;
    case GWW_HWNDPARENT:
      // For a top-level window this is the owner, as GetParent decides.
      return GetParent(hWnd);
    case GWW_HINSTANCE:
      return w->instance;
    default: {
      if (!ExtraFits(*w, nIndex, sizeof(WORD))) return 0;
      WORD value;
      std::memcpy(&value, w->extra.data() + nIndex, sizeof value);
      return value;
    }
  }
}

WORD SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord) {
  Window* w = FindWin(hWnd);
  if (!w) return 0;
  if (nIndex == GWW_ID) {
    WORD previous = w->id;
    // Only a child's id can be changed; a top-level window keeps its own.
    if (win::wm::IsChildStyle(w->style)) w->id = wNewWord;
    return previous;
  }
  if (!ExtraFits(*w, nIndex, sizeof(WORD))) return 0;
  WORD previous;
  std::memcpy(&previous, w->extra.data() + nIndex, sizeof previous);
  std::memcpy(w->extra.data() + nIndex, &wNewWord, sizeof wNewWord);
  return previous;
}

LRESULT CallWindowProc(FARPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // The procedure is called directly, not through the window's current one, so a replacement
  // procedure can pass messages on without calling itself again. An instance that does not resolve
  // gives 0.
  WNDPROCFN proc = ProcInstanceWndProc(lpPrevWndFunc);
  return proc ? proc(hWnd, Msg, wParam, lParam) : 0;
}

void SetWindowText(HWND hWnd, LPCSTR lpString) {
  SendMessage(hWnd, WM_SETTEXT, 0, PointerToLParam(lpString ? lpString : ""));
}

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
  if (!lpString || nMaxCount <= 0) return 0;
  // The buffer holds a valid empty string even if no window answers the message.
  lpString[0] = '\0';
  // The count travels in wParam, and the cap keeps it within 16 bits: 70000 is sent as 65535.
  if (nMaxCount > 0xFFFF) nMaxCount = 0xFFFF;
  return static_cast<int>(
      SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), PointerToLParam(lpString)));
}

int GetWindowTextLength(HWND hWnd) {
  return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string win::wm::WindowTextOf(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  if (length <= 0) return {};
  // One extra byte leaves room for the NUL. A text of 4 bytes gets a buffer of 5, and the resize
  // below cuts it to the number of bytes really copied.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int copied = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName) {
  for (HWND top : win::wm::Wm().topLevel) {
    Window* w = FindWin(top);
    if (!w) continue;
    // A null class or title matches every window. The class is compared without regard to case,
    // the title exactly and against the stored text, without sending WM_GETTEXT. The first match
    // in list order wins.
    if (lpClassName && strcasecmp(w->cls->name.c_str(), lpClassName) != 0) continue;
    if (lpWindowName && w->text != lpWindowName) continue;
    return top;
  }
  return 0;
}

HMENU GetMenu(HWND hWnd) {
  Window* w = FindWin(hWnd);
  return w && !win::wm::IsChildStyle(w->style) ? w->menu : 0;
}

int EnumTopLevelWindows(HWND* out, int max) {
  const std::vector<HWND>& tops = win::wm::Wm().topLevel;
  int count = static_cast<int>(tops.size());
  // A null out skips the copying, so a caller can ask for the count alone.
  for (int i = 0; out && i < count && i < max; ++i) out[i] = tops[i];
  return count;
}

int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
  Window* w = FindWin(hWnd);
  if (!w || !lpClassName || nMaxCount <= 0) return 0;
  // One byte is kept for the NUL: "button" with nMaxCount 4 gives "but" and returns 3.
  size_t count = std::min<size_t>(w->cls->name.size(), static_cast<size_t>(nMaxCount - 1));
  std::memcpy(lpClassName, w->cls->name.data(), count);
  lpClassName[count] = '\0';
  return static_cast<int>(count);
}
