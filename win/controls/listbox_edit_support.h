// Small pieces the list box and the edit control share: device contexts
// that give themselves back, the control's font selected for a while, and
// notifications to the parent.
#pragma once

#include "win/gdi/gdi.h"
#include "win/wm/wm.h"

namespace win::controls {

// The font a control draws with: the one WM_SETFONT gave it, else the
// system font the DC starts with (font 0).
class FontScope {
 public:
  FontScope(HDC hdc, HFONT font) : hdc_(hdc), old_(font ? SelectObject(hdc, font) : 0) {}
  ~FontScope() {
    if (old_) SelectObject(hdc_, old_);
  }
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  HDC hdc_;
  HGDIOBJ old_;
};

// GetDC/ReleaseDC with the control's font selected in between.
class ControlDC {
 public:
  ControlDC(HWND hwnd, HFONT font) : hwnd_(hwnd), hdc_(GetDC(hwnd)), font_(hdc_, font) {}
  ~ControlDC() { ReleaseDC(hwnd_, hdc_); }
  ControlDC(const ControlDC&) = delete;
  ControlDC& operator=(const ControlDC&) = delete;
  HDC get() const { return hdc_; }

 private:
  HWND hwnd_;
  HDC hdc_;
  FontScope font_;
};

// BeginPaint/EndPaint with the control's font selected in between.
class ControlPaint {
 public:
  ControlPaint(HWND hwnd, HFONT font)
      : hwnd_(hwnd), hdc_(BeginPaint(hwnd, &ps_)), font_(hdc_, font) {}
  ~ControlPaint() { EndPaint(hwnd_, &ps_); }
  ControlPaint(const ControlPaint&) = delete;
  ControlPaint& operator=(const ControlPaint&) = delete;
  HDC get() const { return hdc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC hdc_;
  FontScope font_;
};

inline TEXTMETRIC FontMetrics(HWND hwnd, HFONT font) {
  ControlDC dc(hwnd, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc.get(), &tm);
  return tm;
}

// WM_COMMAND(id, MAKELPARAM(hwnd, code)) to the parent. The parent may do
// anything in reply, even destroy the control, so callers send it last.
inline void NotifyParent(HWND hwnd, int code) {
  if (HWND parent = GetParent(hwnd)) {
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                MAKELPARAM(hwnd, code));
  }
}

// A signed coordinate of a mouse message's lParam.
inline int MouseX(LPARAM lParam) { return static_cast<int16_t>(LOWORD(lParam)); }
inline int MouseY(LPARAM lParam) { return static_cast<int16_t>(HIWORD(lParam)); }

}  // namespace win::controls
