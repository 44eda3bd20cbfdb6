// Frame thickness, hit testing and the look of frames and captions.
#include "tests/win/controls_fixture.h"
#include "win/wm/core/frame_layout.h"
#include "win/wm/frame/nonclient.h"

namespace ui_test {
namespace {

using NonClientTest = UiTest;

// Checks frame geometry and painting in three steps: insets computed from style bits alone, hit
// codes for screen points on live windows, and caption pixels before and after activation moves.
// Metrics and colours are asked of the system on the program thread rather than written out,
// though the hit-test points also assume a one-pixel border. Window positions are fixed numbers,
// so moving a popup means recomputing its sample points.
TEST_F(NonClientTest, ClientInsetsFollowTheStyle) {
  struct Metrics {
    int border, frame, dlgFrame, caption, menu;
  };
  Metrics m = Read<Metrics>([] {
    return Metrics{GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CXFRAME),
                   GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYCAPTION),
                   GetSystemMetrics(SM_CYMENU)};
  });
  struct Case {
    const char* what;
    LONG style;
    bool menu, maximized;
    // side is expected on both left and right. top sums the parts above the client area: a frame
    // of 4, a caption of 20 and a menu of 19 would give 43.
    int side, top, bottom;
  };
  const Case cases[] = {
      {"bare child", WS_CHILD, false, false, 0, 0, 0},
      {"child with border", WS_CHILD | WS_BORDER, false, false, m.border, m.border, m.border},
      {"child with thick frame", WS_CHILD | WS_THICKFRAME, false, false, m.frame, m.frame, m.frame},
      {"a child's style bit 0x80 is not a modal frame", WS_CHILD | 0x80L, false, false, 0, 0, 0},
      {"a child has no menu bar", WS_CHILD | WS_BORDER, true, false, m.border, m.border, m.border},
      {"captioned popup", WS_POPUP | WS_CAPTION, false, false, m.border, m.border + m.caption,
       m.border},
      {"modal dialog", WS_POPUP | WS_CAPTION | DS_MODALFRAME, false, false, m.dlgFrame,
       m.dlgFrame + m.caption, m.dlgFrame},
      {"overlapped window with menu", WS_OVERLAPPEDWINDOW, true, false, m.frame,
       m.frame + m.caption + m.menu, m.frame},
      {"maximized: only the menu bar", WS_OVERLAPPEDWINDOW, true, true, 0, m.menu, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    win::nc::Insets in = win::nc::ClientInsets(c.style, c.menu, c.maximized);
    EXPECT_EQ(in.left, c.side);
    EXPECT_EQ(in.right, c.side);
    EXPECT_EQ(in.top, c.top);
    EXPECT_EQ(in.bottom, c.bottom);
  }
}

TEST_F(NonClientTest, HitTestNamesThePartUnderThePoint) {
  HWND popup = Read<HWND>([this] {
    HWND w = CreateWindow(kMainClass, "Popup", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 300,
                          200, Main(), 0, 0, nullptr);
    ShowWindow(w, SW_SHOW);
    return w;
  });
  const int caption = Read<int>([] { return GetSystemMetrics(SM_CYCAPTION); });
  struct Case {
    const char* what;
    HWND hwnd;
    int x, y;
    int hit;
  };
  // The popup covers x 100 to 399 and y 100 to 299, so x 100 is its border column and 99 lies just
  // outside. The system-menu box is taken as a square of caption height inside the border: with a
  // caption of 20 its middle is 100 + 1 + 10 = 111. The main window is maximized and shows no
  // caption, so its menu bar is already under y 5.
  const Case cases[] = {
      {"system-menu box", popup, 100 + 1 + caption / 2, 100 + 1 + caption / 2, HTSYSMENU},
      {"caption", popup, 250, 100 + caption / 2, HTCAPTION},
      {"client", popup, 250, 200, HTCLIENT},
      {"border", popup, 100, 200, HTBORDER},
      {"outside", popup, 99, 200, HTNOWHERE},
      {"main window's menu bar", Main(), 400, 5, HTMENU},
      {"main window's client", Main(), 400, 400, HTCLIENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int hit = Read<int>([&c] {
      return win::nc::HitTest(c.hwnd, POINT{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)});
    });
    EXPECT_EQ(hit, c.hit);
  }
}

TEST_F(NonClientTest, ActiveCaptionIsDrawnWithItsTitleAndInactiveOneIsNot) {
  HWND popup = Read<HWND>([this] {
    HWND w = CreateWindow(kMainClass, "Caption Text", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100,
                          300, 200, Main(), 0, 0, nullptr);
    ShowWindow(w, SW_SHOW);
    SetActiveWindow(w);
    return w;
  });
  auto color = [this](int index) {
    return HostColor(Read<COLORREF>([index] { return GetSysColor(index); }));
  };
  const int caption = Read<int>([] { return GetSystemMetrics(SM_CYCAPTION); });
  // Right of the text, inside the bar.
  EXPECT_EQ(Pixel(390, 100 + caption / 2), color(COLOR_ACTIVECAPTION));
  bool captionText = false;
  // Any one pixel in the text colour is enough, so the font and exact text position do not matter.
  // The columns start at 150 to stay clear of the system-menu box, and the rows stay inside the
  // border: with a caption of 20 they run from 101 to 118.
  for (int x = 150; x < 350 && !captionText; ++x) {
    for (int y = 101; y < 100 + caption - 1; ++y) {
      if (Pixel(x, y) == color(COLOR_CAPTIONTEXT)) captionText = true;
    }
  }
  EXPECT_TRUE(captionText);
  // The popup is owned by the main window and so stays in front of it after losing activation,
  // which lets the same caption pixel be read again.
  OnProgram([this] { SetActiveWindow(Main()); });
  EXPECT_EQ(Pixel(390, 100 + caption / 2), color(COLOR_INACTIVECAPTION));
  OnProgram([popup] { DestroyWindow(popup); });
}

}  // namespace
}  // namespace ui_test
