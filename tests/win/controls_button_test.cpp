// Push buttons and check boxes: the notifications they send, the keys they
// take, and the look of their states.
#include <string>
#include <vector>

#include "tests/win/controls_fixture.h"

namespace ui_test {
namespace {

// Creates live button windows as children of the fixture's main window, drives them with injected
// mouse and key events, and checks what the parent recorded, what the button answers to messages
// and which pixels the host shows. Window calls go through Read or OnProgram and so run on the
// program thread, while pixels are read from the test thread. The parent's record keeps growing
// until Clear or the next SetUp, so a test with several clicks either clears in between or expects
// the whole list so far.
class ButtonTest : public UiTest {
 protected:
  HWND MakeButton(const char* text, LONG style, int id, int x = 100, int y = 100, int w = 100,
                  int h = 30) {
    return Read<HWND>([=, this] {
      return CreateWindow("button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, w, h,
                          Main(), static_cast<HMENU>(id), 0, nullptr);
    });
  }
  void Focus(HWND hwnd) {
    OnProgram([hwnd] { SetFocus(hwnd); });
  }
  void Clear() {
    OnProgram([] { Seen() = Record{}; });
  }
  LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return Read<LRESULT>([=] { return SendMessage(hwnd, msg, wParam, lParam); });
  }
  // Converted so that the result can be compared with Pixel. A raw COLORREF would match only where
  // red and blue are equal, as in grays, which would hide the mistake for much of the palette.
  uint32_t Color(int index) {
    return HostColor(Read<COLORREF>([index] { return GetSysColor(index); }));
  }
  // The right and bottom edges are exclusive, so an empty rectangle gives false.
  bool AnyPixelIn(const RECT& r, uint32_t color) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (Pixel(x, y) == color) return true;
      }
    }
    return false;
  }
};

TEST_F(ButtonTest, ClickSpaceAndEnterSendBnClickedToTheParent) {
  HWND button = MakeButton("OKAY", BS_DEFPUSHBUTTON, 223);
  const std::vector<WPARAM> one{223};
  // The handle sits in the low word and the notification code in the high word, with the id alone
  // in wParam. This is the 16-bit layout of WM_COMMAND, not the Win32 one.
  const std::vector<LPARAM> params{MAKELPARAM(button, BN_CLICKED)};

  ClickWindow(button);
  EXPECT_EQ(Snapshot().commands, one) << "click";
  EXPECT_EQ(Snapshot().commandParams, params);
  EXPECT_EQ(Read<HWND>([] { return GetFocus(); }), button) << "a click gives the focus";

  for (int vk : {VK_SPACE, VK_RETURN}) {
    SCOPED_TRACE(vk);
    // Without this the entry from the click would still be there, and the list would read {223,
    // 223} instead of {223}.
    Clear();
    Focus(button);
    Press(vk);
    EXPECT_EQ(Snapshot().commands, one);
    EXPECT_EQ(Snapshot().commandParams, params);
  }
}

TEST_F(ButtonTest, ReleasingOutsideDoesNotClickAndThePressedLookFollowsTheMouse) {
  HWND button = MakeButton("CANCEL", BS_PUSHBUTTON, 224);
  RECT r = Read<RECT>([button] { return ScreenRect(button); });
  const uint32_t highlight = Color(COLOR_BTNHIGHLIGHT);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // The bevel's top-left line is light while up and dark while pressed.
  EXPECT_EQ(Pixel(r.left + 2, cy), highlight);
  MouseDown(cx, cy);
  EXPECT_NE(Pixel(r.left + 2, cy), highlight);
  EXPECT_TRUE(Send(button, BM_GETSTATE) & 0x0004);
  // No MouseUp has been sent yet, so the mouse button is still held. The button has to learn of a
  // point 30 pixels beyond its right edge to redraw itself.
  MouseMove(r.right + 30, cy);
  EXPECT_EQ(Pixel(r.left + 2, cy), highlight) << "drawn up again once the mouse left";
  MouseUp(r.right + 30, cy);
  EXPECT_TRUE(Snapshot().commands.empty());
  EXPECT_FALSE(Send(button, BM_GETSTATE) & 0x0004);
}

TEST_F(ButtonTest, AutoCheckBoxTurnsOverAndNotifies) {
  HWND box = MakeButton("Auto Mirror Imaging", BS_AUTOCHECKBOX, 231, 100, 100, 200, 30);
  EXPECT_EQ(Send(box, BM_GETCHECK), BST_UNCHECKED);
  ClickWindow(box);
  EXPECT_EQ(Send(box, BM_GETCHECK), BST_CHECKED);
  EXPECT_EQ(Snapshot().commands, std::vector<WPARAM>{231});
  Focus(box);
  Press(VK_SPACE);
  EXPECT_EQ(Send(box, BM_GETCHECK), BST_UNCHECKED);
  Send(box, BM_SETCHECK, BST_CHECKED);
  EXPECT_EQ(Send(box, BM_GETCHECK), BST_CHECKED);
  EXPECT_EQ(Snapshot().commands, (std::vector<WPARAM>{231, 231})) << "BM_SETCHECK is silent";

  // A plain check box only tells its parent; the parent decides.
  HWND plain = MakeButton("Plain", BS_CHECKBOX, 232, 100, 150, 200, 30);
  ClickWindow(plain);
  EXPECT_EQ(Send(plain, BM_GETCHECK), BST_UNCHECKED);
  EXPECT_EQ(Snapshot().commands, (std::vector<WPARAM>{231, 231, 232}));
}

TEST_F(ButtonTest, DialogCodesTellPushButtonsAndTheDefaultApart) {
  struct Case {
    LONG style;
    LRESULT code;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND button = MakeButton("B", c.style, 300);
    EXPECT_EQ(Send(button, WM_GETDLGCODE), c.code);
    OnProgram([button] { DestroyWindow(button); });
  }
  HWND button = MakeButton("B", BS_PUSHBUTTON, 301);
  // Changes the style of a live button: the dialog code must follow the current style, not the one
  // given at creation.
  Send(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(Send(button, WM_GETDLGCODE), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(ButtonTest, DefaultFrameFocusAndDisabledTextAreDrawn) {
  HWND plain = MakeButton("OKAY", BS_PUSHBUTTON, 1, 100, 100);
  HWND def = MakeButton("OKAY", BS_DEFPUSHBUTTON, 2, 250, 100);
  HWND disabled = MakeButton("OKAY", BS_PUSHBUTTON | WS_DISABLED, 3, 400, 100);
  auto rectOf = [this](HWND h) { return Read<RECT>([h] { return ScreenRect(h); }); };
  // Also used below as the colour of enabled text, so those checks hold only while the frame and
  // text colours are the same.
  const uint32_t black = Color(COLOR_WINDOWFRAME);
  const uint32_t gray = Color(COLOR_GRAYTEXT);
  RECT p = rectOf(plain), d = rectOf(def), g = rectOf(disabled);
  // The plain and default buttons share y 100 and height 30, so one middle row serves both.
  const int midY = (p.top + p.bottom) / 2;
  // The default button's second black frame line.
  EXPECT_EQ(Pixel(d.left + 1, midY), black);
  EXPECT_NE(Pixel(p.left + 1, midY), black);

  // Takes five pixels off each side, turning 100 by 30 into 90 by 20. This keeps the frame lines
  // out of the text search, since they have the same colour as the text.
  auto inner = [](RECT r) {
    InflateRect(&r, -5, -5);
    return r;
  };
  EXPECT_TRUE(AnyPixelIn(inner(p), black)) << "enabled text is black";
  EXPECT_FALSE(AnyPixelIn(inner(g), black)) << "disabled text is not";
  EXPECT_TRUE(AnyPixelIn(inner(g), gray));

  // The focus rectangle changes pixels around the text, not on the face edge.
  std::vector<uint32_t> before;
  RECT face = inner(p);
  // Samples one row of 90 pixels, six below the button's top: five from inner and one more. The
  // focus is still on the main window, where ProgramMain put it, so this is the unfocused look.
  for (int x = face.left; x < face.right; ++x) before.push_back(Pixel(x, face.top + 1));
  Focus(plain);
  std::vector<uint32_t> after;
  for (int x = face.left; x < face.right; ++x) after.push_back(Pixel(x, face.top + 1));
  // Giving the focus to another button takes it from plain, whose row must then return to its
  // first state.
  Focus(def);
  std::vector<uint32_t> again;
  for (int x = face.left; x < face.right; ++x) again.push_back(Pixel(x, face.top + 1));
  EXPECT_NE(before, after);
  EXPECT_EQ(before, again);
}

}  // namespace
}  // namespace ui_test
